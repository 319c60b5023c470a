package com.pommelwick.test;

import com.pommelwick.engine.EngineRenderer;

import java.awt.image.BufferedImage;
import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.atomic.AtomicReference;
import java.util.stream.Stream;
import java.util.zip.CRC32;
import java.util.zip.ZipEntry;
import java.util.zip.ZipOutputStream;
import javax.imageio.ImageIO;

/**
 * A phone in a real JVM: the content packed into an app package (a zip archive, under assets/), a
 * GL thread that owns the surface's EGL context and makes every surface and frame call, and a UI
 * thread that sends the touches and the back key. It plays a QA script (the one the headless
 * program played for its screenshots) frame for frame, and compares the framebuffer with each of
 * those screenshots: at least 99 % of the pixels within 48 (the sum of the red, green and blue
 * differences). A line "#phone: lose-context" (a comment to the desktop program) destroys the
 * context there and makes a new one, as a phone does on its way back from the background.
 *
 * Arguments: game library, view helper library, content folder, work folder, script, screenshot
 * folder, width, height. Exits 0 when every check holds.
 */
public final class PhoneTest {
    private static final double FRAME = 1.0 / 60.0;
    private static int failures = 0;

    private final int width, height;
    private final Path shots;
    private final ExecutorService ui = Executors.newSingleThreadExecutor(r -> new Thread(r, "ui"));

    private PhoneTest(int width, int height, Path shots) {
        this.width = width;
        this.height = height;
        this.shots = shots;
    }

    private static void check(boolean ok, String what) {
        System.out.println((ok ? "ok: " : "FAILED: ") + what);
        if (!ok) failures++;
    }

    /** An app package: a manifest at the root, the content under assets/ (pictures and sounds stored, the rest deflated). */
    static Path pack(Path content, Path apk) throws IOException {
        List<Path> files;
        try (Stream<Path> walk = Files.walk(content)) {
            files = walk.filter(Files::isRegularFile).sorted().toList();
        }
        try (ZipOutputStream zip = new ZipOutputStream(new FileOutputStream(apk.toFile()))) {
            zip.putNextEntry(new ZipEntry("AndroidManifest.xml"));
            zip.write("<manifest package=\"com.pommelwick.game\"/>\n".getBytes());
            zip.closeEntry();
            for (Path f : files) {
                String name = "assets/" + content.relativize(f).toString().replace(File.separatorChar, '/');
                byte[] bytes = Files.readAllBytes(f);
                ZipEntry e = new ZipEntry(name);
                if (name.endsWith(".png") || name.endsWith(".mp3")) {
                    CRC32 crc = new CRC32();
                    crc.update(bytes);
                    e.setMethod(ZipEntry.STORED);
                    e.setSize(bytes.length);
                    e.setCompressedSize(bytes.length);
                    e.setCrc(crc.getValue());
                }
                zip.putNextEntry(e);
                zip.write(bytes);
                zip.closeEntry();
            }
        }
        return apk;
    }

    // ------------------------------------------------------------------ the GL thread's work

    private void frame() {
        PhoneView.advance(FRAME);
        EngineRenderer.nativeRender();
    }

    /** A call of the UI thread, finished before the next frame is drawn. */
    private void onUi(Runnable r) throws Exception {
        ui.submit(r).get();
    }

    private float viewX(float x) { return x * width / 768f; }
    private float viewY(float y) { return height - y * height / 1024f; }

    private void touch(int phase, float x, float y) throws Exception {
        final float vx = viewX(x), vy = viewY(y);
        onUi(() -> {
            if (phase == 0) EngineRenderer.nativeTouchesBegin(0, vx, vy);
            else if (phase == 1) EngineRenderer.nativeTouchesMove(0, vx, vy);
            else EngineRenderer.nativeTouchesEnd(0, vx, vy);
        });
        frame();
    }

    /** Share of pixels within 48 of the headless program's screenshot NAME. */
    private double compare(String name) throws IOException {
        BufferedImage shot = ImageIO.read(shots.resolve(name + ".png").toFile());
        byte[] mine = PhoneView.readPixels();
        if (shot == null || mine == null || shot.getWidth() != width || shot.getHeight() != height) return 0;
        long close = 0;
        for (int y = 0; y < height; y++) {
            for (int x = 0; x < width; x++) {
                int rgb = shot.getRGB(x, y);
                int i = (y * width + x) * 4;
                int d = Math.abs(((rgb >> 16) & 255) - (mine[i] & 255)) + Math.abs(((rgb >> 8) & 255) - (mine[i + 1] & 255))
                        + Math.abs((rgb & 255) - (mine[i + 2] & 255));
                if (d <= 48) close++;
            }
        }
        return (double) close / ((double) width * height);
    }

    private void play(List<String> script) throws Exception {
        for (String raw : script) {
            String line = raw.trim();
            if (line.startsWith("#phone:")) {
                if (line.substring(7).trim().startsWith("lose-context")) loseContext();
                continue;
            }
            int hash = line.indexOf('#');
            if (hash >= 0) line = line.substring(0, hash).trim();
            if (line.isEmpty()) continue;
            String[] w = line.split("\\s+");
            switch (w[0]) {
                case "wait" -> {
                    long n = Math.round(Double.parseDouble(w[1]) / FRAME);
                    for (long i = 0; i < n; i++) frame();
                }
                case "tap" -> {
                    touch(0, Float.parseFloat(w[1]), Float.parseFloat(w[2]));
                    touch(2, Float.parseFloat(w[1]), Float.parseFloat(w[2]));
                }
                case "down" -> touch(0, Float.parseFloat(w[1]), Float.parseFloat(w[2]));
                case "move" -> touch(1, Float.parseFloat(w[1]), Float.parseFloat(w[2]));
                case "up" -> touch(2, Float.parseFloat(w[1]), Float.parseFloat(w[2]));
                case "drag" -> {
                    float x1 = Float.parseFloat(w[1]), y1 = Float.parseFloat(w[2]);
                    float x2 = Float.parseFloat(w[3]), y2 = Float.parseFloat(w[4]);
                    int steps = w.length > 5 ? Integer.parseInt(w[5]) : 10;
                    touch(0, x1, y1);
                    for (int i = 1; i <= steps; i++) {
                        float t = (float) i / steps;
                        touch(1, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
                    }
                    touch(2, x2, y2);
                }
                case "back" -> {
                    onUi(EngineRenderer::nativeBackKey);
                    frame();
                }
                case "screenshot" -> {
                    double share = compare(w[1]);
                    check(share >= 0.99, String.format("%s at %dx%d on %s scene: %.2f %% of pixels within 48 of the headless picture",
                                                       w[1], width, height, EngineRenderer.nativeRunningScene(), share * 100));
                }
                default -> throw new IllegalArgumentException("the phone test does not play \"" + line + "\"");
            }
        }
    }

    /** The context goes with every texture in it; a new one comes, and the surface call again. */
    private void loseContext() {
        String scene = EngineRenderer.nativeRunningScene();
        PhoneView.destroyContext();
        check(PhoneView.createContext(width, height), "a new GL context after the old one was destroyed");
        EngineRenderer.nativeInit(width, height);
        check(EngineRenderer.nativeRunningScene().equals(scene), "the running scene survives the lost context (" + scene + ")");
    }

    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        System.load(args[1]);
        Path content = Paths.get(args[2]), work = Paths.get(args[3]);
        List<String> script = Files.readAllLines(Paths.get(args[4]));
        PhoneTest phone = new PhoneTest(Integer.parseInt(args[6]), Integer.parseInt(args[7]), Paths.get(args[5]));
        Files.createDirectories(work);
        Path apk = pack(content, work.resolve("pommelwick.apk"));
        Path data = Files.createDirectories(work.resolve("data"));

        AtomicReference<Throwable> thrown = new AtomicReference<>();
        Thread gl = new Thread(() -> {
            try {
                check(PhoneView.createContext(phone.width, phone.height), "a surfaceless EGL context with a framebuffer");
                System.out.println("GL renderer: " + PhoneView.rendererName());
                PhoneView.useTestClock(1);
                EngineRenderer.nativeSetPaths(apk.toString(), data.toString());
                EngineRenderer.nativeInit(phone.width, phone.height);
                phone.play(script);
                PhoneView.destroyContext();
            } catch (Throwable t) {
                thrown.set(t);
            }
        }, "gl");
        gl.start();
        gl.join();
        phone.ui.shutdown();
        if (thrown.get() != null) {
            thrown.get().printStackTrace();
            failures++;
        }
        if (failures > 0) {
            System.err.println(failures + " checks failed");
            System.exit(1);
        }
        System.out.println("all phone checks passed");
    }
}
