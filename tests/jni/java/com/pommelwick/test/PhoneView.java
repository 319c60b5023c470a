package com.pommelwick.test;

/**
 * The phone's GL view as the tests play it (a native helper of their own): a GL context with a
 * framebuffer of the window's size, current on the thread that made it, read back by pixel, and the
 * clock the game's frames follow, stepped by the test.
 */
public final class PhoneView {
    /** The game's frames follow advance() from now on; its random numbers start from seed. */
    public static native void useTestClock(int seed);
    public static native void advance(double seconds);
    public static native boolean createContext(int width, int height);
    public static native void destroyContext();
    public static native String rendererName();
    /** RGBA, rows from the top. */
    public static native byte[] readPixels();
}
