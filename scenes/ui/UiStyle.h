#pragma once
// The look every screen of the game shares: icon colours, type sizes, panel colours and spacing, in
// canvas units of the 1920 x 1080 reference screen. Builders take their values from here, so the
// pause menu, the side panel, the garage and the options look like one game.
#include "cabin/Math.h"

namespace UiStyle {

// The reference screen every canvas scales from (half by width, half by height).
inline const cabin::Vec2 kReference{1920.0f, 1080.0f};
inline constexpr float kMatchWidthOrHeight = 0.5f;

// Icons of the controls: white when off, green when on, grey when the control cannot be used.
inline const cabin::Vec4 kIconOff{1.0f, 1.0f, 1.0f, 1.0f};
inline const cabin::Vec4 kIconOn{0.0f, 1.0f, 0.0f, 1.0f};
inline const cabin::Vec4 kIconDisabled{0.5f, 0.5f, 0.5f, 1.0f};
inline cabin::Vec4 IconColour(bool on, bool enabled = true) {
  return !enabled ? kIconDisabled : (on ? kIconOn : kIconOff);
}

// Type sizes (em size in canvas units).
inline constexpr float kTitleSize = 56.0f;    // a screen's heading
inline constexpr float kFigureSize = 60.0f;   // the HUD's big numbers
inline constexpr float kButtonSize = 40.0f;   // button captions
inline constexpr float kBodySize = 33.0f;     // running text, row captions
inline constexpr float kCaptionSize = 28.0f;  // units, hints

// Text colours.
inline const cabin::Vec4 kText{1.0f, 1.0f, 1.0f, 1.0f};
inline const cabin::Vec4 kSoftText{0.85f, 0.9f, 1.0f, 1.0f};  // units and captions beside figures
inline const cabin::Vec4 kAccent{1.0f, 0.85f, 0.3f, 1.0f};    // headlines that celebrate
inline const cabin::Vec4 kHint{1.0f, 1.0f, 1.0f, 0.7f};
inline const cabin::Vec4 kOnLight{0.05f, 0.05f, 0.05f, 1.0f};  // captions on light buttons

// Surfaces.
inline const cabin::Vec4 kPanel{0.02f, 0.03f, 0.06f, 0.82f};  // a dialog or menu over the drive
inline const cabin::Vec4 kPlate{0.0f, 0.0f, 0.0f, 0.35f};     // behind a HUD figure, over a bright sky
inline const cabin::Vec4 kButton{0.16f, 0.19f, 0.25f, 0.92f};
inline const cabin::Vec4 kTrack{1.0f, 1.0f, 1.0f, 0.18f};  // slider and toggle backgrounds
inline const cabin::Vec4 kFill{0.0f, 1.0f, 0.0f, 0.85f};   // slider fill, toggle mark: the "on" green

// Spacing.
inline constexpr float kEdge = 30.0f;     // from the screen's edge to the HUD
inline constexpr float kPadding = 36.0f;  // inside a panel
inline constexpr float kGap = 20.0f;      // between neighbours
inline constexpr float kRowHeight = 96.0f;
inline constexpr float kIconSize = 110.0f;
inline const cabin::Vec2 kButtonExtent{420.0f, 110.0f};

}  // namespace UiStyle
