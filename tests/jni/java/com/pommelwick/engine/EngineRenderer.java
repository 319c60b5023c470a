package com.pommelwick.engine;

/** The engine's Java side: how a phone's renderer thread drives the native game. */
public final class EngineRenderer {
    public static native void nativeSetPaths(String assets, String dataDir);
    public static native void nativeInit(int width, int height);
    public static native void nativeRender();
    public static native void nativeTouchesBegin(int id, float x, float y);
    public static native void nativeTouchesMove(int id, float x, float y);
    public static native void nativeTouchesEnd(int id, float x, float y);
    public static native void nativeBackKey();
    public static native void nativeOnPause();
    public static native void nativeOnResume();
    public static native String nativeRunningScene();
}
