package com.pommelwick.engine;

/**
 * The engine's sound, pulled by the host's audio thread. The engine mixes everything itself at
 * 44,100 Hz, stereo; the host only moves the samples to the speaker, for example with an
 * {@code AudioTrack} in streaming mode (44,100 Hz, stereo, 16-bit PCM) on a thread of its own:
 *
 * <pre>
 *   short[] buffer = new short[2 * 1024];
 *   while (running) {
 *       int frames = EngineAudio.nativeFillAudio(buffer, 1024);
 *       track.write(buffer, 0, 2 * frames);   // blocks until the track has room: the pace
 *   }
 * </pre>
 *
 * The call never blocks, never allocates and never decodes; it may run on any one thread at a
 * time while the renderer thread plays frames. It keeps being called in the background: the game
 * is silent there.
 */
public final class EngineAudio {
    /** Fills {@code buffer} with {@code frames} frames of interleaved stereo (left, right) and
     *  returns how many it filled: {@code frames}, or fewer when the buffer holds fewer. */
    public static native int nativeFillAudio(short[] buffer, int frames);
}
