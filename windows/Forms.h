#pragma once
// Every window is reached by name from anywhere and is created on first
// reference: Window<Form1>() hands out the image window, making a fresh one in
// its initial state if the user closed it. Closing a window forgets it.

class MainFrame;

template <class F> F& Window();
// Whether the window exists now, without creating it.
template <class F> bool IsLoaded();

// How the main window is made; the program says so once, before any window
// is referred to. A child window brings up the main window first.
void SetMainFrameMaker(MainFrame* (*make)());

// The hidden picture holders are no children of the main frame; its closing
// releases them with this.
void UnloadHiddenWindows();
