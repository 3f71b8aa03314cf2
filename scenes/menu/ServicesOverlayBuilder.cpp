/*
 * Lays out three dialogs under one holder object and wires their buttons to the overlay component
 * on that holder. The row lists are filled on the overlay first, then each dialog is made and its
 * lines are built from them, so the overlay ends up with pointers to the dialogs and to every
 * state label. The buttons a caller may need are handed back in the parts.
 */
#include "scenes/menu/ServicesOverlayBuilder.h"

#include "cabin/Scene.h"
#include "cabin/ui/Button.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/Text.h"
#include "menu/GameServicesOverlay.h"
#include "scenes/menu/GarageDialog.h"
#include "scenes/ui/UiKit.h"
#include "scoring/GameServiceIds.h"

using cabin::Vec2;
using cabin::Vec4;

namespace {

const Vec4 kScreen{0.04f, 0.07f, 0.12f, 0.96f};

// Builds one line per entry, from the top down. The list is taken by reference because each entry
// gets the pointer to its own label, which a copy would lose.
void Rows(cabin::SceneObject& body, std::vector<GameServicesOverlay::Row>& rows) {
  // Lines are 96 high and 112 apart, which leaves gaps of 16. Four of them start at -130, -242,
  // -354 and -466, so the last ends 562 below the top; a fifth needs a taller dialog.
  float y = -130;
  for (GameServicesOverlay::Row& row : rows) {
    cabin::SceneObject& line =
        ui::Panel(row.id, body, {{0.5f, 1}, {0.5f, 1}, {0, y}, {1040, 96}}, UiStyle::kButton);
    ui::Label(ui::Element("Title", line, {{0, 0.5f}, {0, 0.5f}, {30, 0}, {480, 80}}), row.title,
              UiStyle::kBodySize * 1.1f);
    // Starts empty; the stored pointer lets the text be set later without a search for the label.
    row.state = &ui::Label(ui::Element("State", line, {{1, 0.5f}, {1, 0.5f}, {-30, 0}, {520, 80}}), "",
                           UiStyle::kBodySize, cabin::TextAnchor::MiddleRight, UiStyle::kSoftText);
    y -= 112;
  }
}

}  // namespace

ServicesOverlayParts BuildServicesOverlay(cabin::SceneObject& canvas) {
  ServicesOverlayParts parts;
  cabin::SceneObject& holder = ui::Filling("GameServices", canvas);
  GameServicesOverlay& overlay = holder.AddComponent<GameServicesOverlay>();
  parts.overlay = &overlay;
  const GameServiceIds& ids = GameServiceIds::Get();
  overlay.achievementRows = {{ids.achievement_first_city, "第一座城市", {}},
                             {ids.achievement_old_fashion, "德国老爷车", {}},
                             {ids.achievement_muscle, "美国肌肉车", {}},
                             {ids.achievement_final_destination, "时间转换器", {}}};
  overlay.leaderboardRows = {{ids.leaderboard_dangerous_pass, "危险超车", {}},
                             {ids.leaderboard_point_earned, "获得积分", {}},
                             {ids.leaderboard_driven_by, "行驶公里", {}}};

  // Each GarageDialog call points this at the new dialog's content, so whatever belongs to a
  // dialog has to be added before the next call.
  cabin::SceneObject* body = nullptr;
  overlay.achievements = &GarageDialog(holder, "AchievementsScreen", {1140, 700}, "成就", body, kScreen);
  Rows(*body, overlay.achievementRows);
  parts.close = ui::LabelledButton("Close", *body, {{0.5f, 0}, {0.5f, 0}, {0, 30}, {300, 90}}, "关闭",
                                   ui::Operation(overlay, &GameServicesOverlay::CloseScreens))
                    .button;
  overlay.leaderboards = &GarageDialog(holder, "LeaderboardsScreen", {1140, 600}, "排行榜", body, kScreen);
  Rows(*body, overlay.leaderboardRows);
  // This button does the same as the one on the achievements screen, and only that one is handed
  // back in the parts.
  ui::LabelledButton("Close", *body, {{0.5f, 0}, {0.5f, 0}, {0, 30}, {300, 90}}, "关闭",
                     ui::Operation(overlay, &GameServicesOverlay::CloseScreens));

  overlay.prompt = &GarageDialog(holder, "SignInPrompt", {1000, 460}, "登录游戏服务", body, kScreen);
  ui::Label(ui::Element("Ask", *body, {{0.5f, 1}, {0.5f, 1}, {0, -140}, {900, 70}}),
            "登录后可以解锁成就并上传排行榜成绩。", UiStyle::kBodySize, cabin::TextAnchor::MiddleCenter);
  // Both buttons are 340 wide and centred 200 to either side of the middle, which leaves 60
  // between them.
  ui::ButtonParts accept =
      ui::LabelledButton("SignIn", *body, {{0.5f, 0}, {0.5f, 0}, {-200, 40}, {340, 100}}, "登录",
                         ui::Operation(overlay, &GameServicesOverlay::AcceptSignIn));
  accept.image->color = Vec4(0.1f, 0.55f, 0.2f, 0.95f);
  parts.accept = accept.button;
  parts.decline = ui::LabelledButton("NotNow", *body, {{0.5f, 0}, {0.5f, 0}, {200, 40}, {340, 100}},
                                     "以后再说", ui::Operation(overlay, &GameServicesOverlay::DeclineSignIn))
                      .button;
  return parts;
}
