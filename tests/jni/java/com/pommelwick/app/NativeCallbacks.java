package com.pommelwick.app;

/** The host's calls into the game. */
public final class NativeCallbacks {
    public static native void ScaleMyView(String percent);
    public static native void isAdColonyAdAvailable();
    public static native void AdColonyVideoShown();
}
