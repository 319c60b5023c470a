#pragma once
// The portrait design grid every screen lays itself out on: positions are given in its units and
// scaled to the window (ScreenFrame::design). The splash screen and the language popup lay a
// window wider than tall out on the same grid turned on its side.
constexpr float kDesignWidth = 768;
constexpr float kDesignHeight = 1024;
