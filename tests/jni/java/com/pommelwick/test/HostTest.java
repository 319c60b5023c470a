package com.pommelwick.test;

import com.pommelwick.app.MainActivity;
import com.pommelwick.app.NativeCallbacks;
import com.pommelwick.engine.EngineRenderer;

import java.util.List;
import java.util.concurrent.atomic.AtomicBoolean;

/**
 * A host in a real JVM: loads the game's library, creates the surface (on a GL context of the
 * phone view's), runs frames while a second thread sends scale calls, taps the splash screen's play
 * picture and checks the static calls the game made. Frames follow the test's clock, 1/60 s each.
 * Arguments: game library, view helper library, content, data folder. Exits 0 on success.
 */
public final class HostTest {
    private static int failures = 0;

    private static void check(boolean ok, String what) {
        if (!ok) {
            System.err.println("FAILED: " + what);
            failures++;
        } else {
            System.out.println("ok: " + what);
        }
    }

    private static void frames(int n) {
        for (int i = 0; i < n; i++) {
            PhoneView.advance(1.0 / 60.0);
            EngineRenderer.nativeRender();
        }
    }

    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        System.load(args[1]);
        check(PhoneView.createContext(768, 1024), "a GL context for the surface");
        PhoneView.useTestClock(1);
        EngineRenderer.nativeSetPaths(args[2], args[3]);
        EngineRenderer.nativeInit(768, 1024);
        frames(2);
        check(EngineRenderer.nativeRunningScene().equals("SplashActivity"), "the splash screen runs first");

        // The host's scale call from another thread while frames run, and touches from the UI
        // thread on the splash's empty top left corner, ten a millisecond until the frames end.
        Thread scaler = new Thread(() -> {
            for (int i = 0; i < 200; i++) NativeCallbacks.ScaleMyView(i % 2 == 0 ? "85" : "100");
            NativeCallbacks.ScaleMyView("85.9");
        });
        AtomicBoolean playing = new AtomicBoolean(true);
        Thread ui = new Thread(() -> {
            for (int i = 0; playing.get() && i < 3000; i++) {
                if (i % 10 == 0) {
                    try {
                        Thread.sleep(1);
                    } catch (InterruptedException e) {
                        return;
                    }
                }
                float x = 10f + i % 20;
                if (i % 3 == 0) EngineRenderer.nativeTouchesBegin(2, x, 10f);
                else if (i % 3 == 1) EngineRenderer.nativeTouchesMove(2, x, 12f);
                else EngineRenderer.nativeTouchesEnd(2, x, 12f);
            }
        }, "ui");
        scaler.start();
        ui.start();
        frames(120);
        playing.set(false);
        scaler.join();
        ui.join();
        frames(40);

        // A later surface (the drawing context came back) keeps the running screen.
        EngineRenderer.nativeInit(768, 1024);
        frames(2);
        check(EngineRenderer.nativeRunningScene().equals("SplashActivity"), "a later surface keeps the scene");

        // The play picture sits at (398, 236) on the design grid. The screen is shrunk to 85 % from
        // its top edge, so on the window it is at 1024 - 0.85 * (1024 - 236) from the bottom, which
        // is 0.85 * 788 from the top in view coordinates.
        float viewY = 0.85f * (1024f - 236f);
        EngineRenderer.nativeTouchesBegin(0, 398f, viewY);
        frames(1);
        EngineRenderer.nativeTouchesEnd(0, 398f, viewY);
        frames(3);
        check(EngineRenderer.nativeRunningScene().equals("Main_Screen"), "a tap on the play picture opens the main screen");

        // Background and foreground reach the application.
        EngineRenderer.nativeOnPause();
        EngineRenderer.nativeOnResume();
        frames(70);
        EngineRenderer.nativeBackKey();
        frames(2);

        // The title's play button (under design point (383, 616), hanging down from it) pops up
        // after 2 s; the character screen then asks for "mainScreenFalse", which this host lacks.
        frames(120);
        float playY = 0.85f * (1024f - 570f);
        EngineRenderer.nativeTouchesBegin(1, 383f, playY);
        frames(1);
        EngineRenderer.nativeTouchesEnd(1, 383f, playY);
        frames(90);
        check(EngineRenderer.nativeRunningScene().equals("Character_Selection_Screen"),
              "the play button opens the character screen, whose missing host method is skipped");

        List<String> calls = MainActivity.calls();
        System.out.println("calls: " + calls);
        check(calls.contains("call_multilang:10"), "the language reached the host");
        check(calls.contains("hideMore"), "the splash screen hid the more-games button");
        check(calls.contains("showMore"), "the main screen showed the more-games button");
        check(calls.contains("mainScreenTrue"), "the main screen told the host it is showing");
        check(calls.contains("getInstance"), "the back key on the main screen asked for the instance");
        check(calls.indexOf("hideMore") < calls.indexOf("showMore"), "calls arrive in order");
        check(!calls.contains("mainScreenFalse"), "a method the host lacks is never called");
        if (failures > 0) System.exit(1);
        System.out.println("all host checks passed");
    }
}
