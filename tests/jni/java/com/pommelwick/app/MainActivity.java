package com.pommelwick.app;

import java.util.ArrayList;
import java.util.List;

/** The host activity as the test sees it: every static call the game makes is recorded. */
public final class MainActivity {
    private static final List<String> calls = new ArrayList<>();
    private static final MainActivity instance = new MainActivity();

    public static synchronized List<String> calls() { return new ArrayList<>(calls); }
    private static synchronized MainActivity record(String call) { calls.add(call); return instance; }

    public static MainActivity showMore() { return record("showMore"); }
    public static MainActivity hideMore() { return record("hideMore"); }
    public static MainActivity mainScreenTrue() { return record("mainScreenTrue"); }
    // "mainScreenFalse" is left out on purpose: the game must skip a method the host lacks.
    public static MainActivity getInstance() { return record("getInstance"); }
    public static void call_multilang(String language) { record("call_multilang:" + language); }
}
