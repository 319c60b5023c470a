package com.pommelwick.test;

import com.pommelwick.app.MainActivity;
import com.pommelwick.app.NativeCallbacks;
import com.pommelwick.engine.EngineAudio;
import com.pommelwick.engine.EngineRenderer;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.atomic.AtomicBoolean;

/**
 * A host in a real JVM: loads the game's library, creates the surface (on a GL context of the
 * phone view's), runs frames (at the phone's pace) while a second thread sends scale calls and a
 * third pulls the sound as an audio track would, taps the splash screen's play picture and the
 * title's radio, and checks the static calls the game made and what was heard when. Frames follow
 * the test's clock, 1/60 s each. Arguments: game library, view helper library, content, data
 * folder. Exits 0 on success.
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

    private static void frames(int n) throws InterruptedException {
        for (int i = 0; i < n; i++) {
            PhoneView.advance(1.0 / 60.0);
            EngineRenderer.nativeRender();
            Thread.sleep(16);
        }
    }

    /** The host's audio thread: pulls blocks in real time, noting when each was pulled and its
     *  loudest sample, until told to stop and at least ten seconds are in. */
    static final class Puller extends Thread {
        static final int FRAMES = 1024;
        final List<long[]> blocks = new ArrayList<>();  // {nanoTime at the pull, peak}
        volatile boolean stopping = false;
        long pulled = 0;
        boolean clipped = false;

        @Override
        public void run() {
            short[] buffer = new short[2 * FRAMES];
            long start = System.nanoTime();
            while (!stopping || pulled < 10L * 44100) {
                long now = System.nanoTime();
                int n = EngineAudio.nativeFillAudio(buffer, FRAMES);
                int peak = 0;
                for (int i = 0; i < 2 * n; i++) {
                    peak = Math.max(peak, Math.abs(buffer[i]));
                    clipped |= buffer[i] == Short.MAX_VALUE || buffer[i] == Short.MIN_VALUE;
                }
                synchronized (blocks) {
                    blocks.add(new long[] {now, peak});
                }
                pulled += n;
                long due = start + pulled * 1_000_000_000L / 44100;
                long wait = due - System.nanoTime();
                if (wait > 0) {
                    try {
                        Thread.sleep(wait / 1_000_000, (int) (wait % 1_000_000));
                    } catch (InterruptedException e) {
                        return;
                    }
                }
            }
        }

        /** The loudest sample of the blocks pulled between the two times, and how many there were. */
        int[] loudest(long from, long to) {
            int peak = 0, count = 0;
            synchronized (blocks) {
                for (long[] b : blocks) {
                    if (b[0] < from || b[0] > to) continue;
                    peak = Math.max(peak, (int) b[1]);
                    count++;
                }
            }
            return new int[] {peak, count};
        }
    }

    private static final long MS = 1_000_000L;

    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        Puller audio = new Puller();
        audio.start();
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
        long title = System.nanoTime();
        frames(90);
        long titleSpoken = System.nanoTime();

        // Background and foreground reach the application; in between no frames run, as on a
        // phone, and the audio track keeps pulling.
        EngineRenderer.nativeOnPause();
        long away = System.nanoTime();
        Thread.sleep(1000);
        long back = System.nanoTime();
        EngineRenderer.nativeOnResume();
        frames(70);

        // The radio (its foot at design point (475, 160)) switches all sound off and on again. The
        // screen is at full size meanwhile, so a design point is a view point.
        NativeCallbacks.ScaleMyView("100");
        frames(40);
        EngineRenderer.nativeTouchesBegin(2, 475f, 1024f - 200f);
        frames(1);
        EngineRenderer.nativeTouchesEnd(2, 475f, 1024f - 200f);
        long muted = System.nanoTime();
        frames(60);
        long unmuted = System.nanoTime();
        EngineRenderer.nativeTouchesBegin(3, 475f, 1024f - 200f);
        frames(1);
        EngineRenderer.nativeTouchesEnd(3, 475f, 1024f - 200f);
        frames(60);
        long heardAgain = System.nanoTime();
        NativeCallbacks.ScaleMyView("85.9");
        frames(40);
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

        audio.stopping = true;
        audio.join();
        check(audio.pulled >= 10L * 44100, "the audio thread pulled ten seconds of sound");
        int[] spoken = audio.loudest(title, titleSpoken);
        check(spoken[0] > 32767 / 5, "the title's name is heard over its music (peak " + spoken[0] + ")");
        int[] background = audio.loudest(away + 60 * MS, back);
        check(background[1] >= 20 && background[0] == 0,
              "silence in the background (" + background[1] + " blocks, peak " + background[0] + ")");
        int[] radioOff = audio.loudest(muted + 60 * MS, unmuted);
        check(radioOff[1] >= 20 && radioOff[0] == 0,
              "silence while the radio has the sound off (" + radioOff[1] + " blocks, peak " + radioOff[0] + ")");
        int[] radioOn = audio.loudest(unmuted + 60 * MS, heardAgain);
        check(radioOn[0] > 100, "the music again once the radio is on (peak " + radioOn[0] + ")");
        check(!audio.clipped, "no sample clipped");
        if (failures > 0) System.exit(1);
        System.out.println("all host checks passed");
    }
}
