#pragma once
// A scene's opening fade from black: a full-screen black image on a canvas of its own, drawn above
// every other canvas, cleared by LoseAlpha. It takes no pointer events, so the controls under it
// work while it clears.
void BuildFadeIn(const char* name);
