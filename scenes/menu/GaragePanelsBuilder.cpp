/*
 * Builds the garage's overlays and stores the root of each one made here in the MenuEngine field
 * that the garage reaches it by. GaragePanels collects the buttons and the options sheet for the
 * caller. The buy, funds and erase popups get their cover and title from GarageDialog, while the
 * shop and the lamp panel are plain panels without a cover. Shop prices are read from GarageCars
 * once, at build time; those in the buy popup are labels the garage holds and can change.
 */
#include "scenes/menu/GaragePanelsBuilder.h"

#include <string>

#include "cabin/Scene.h"
#include "cabin/ui/Button.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/Text.h"
#include "menu/MenuEngine.h"
#include "menu/MenuText.h"
#include "scenes/cars/CarTable.h"
#include "scenes/menu/GarageDialog.h"
#include "scenes/menu/GarageTextures.h"
#include "scenes/menu/OptionsPanelBuilder.h"
#include "scenes/ui/UiKit.h"

using cabin::Vec2;
using cabin::Vec4;

namespace {

const Vec4 kBuy{0.1f, 0.55f, 0.2f, 0.95f};
const Vec4 kDanger{0.7f, 0.12f, 0.08f, 0.95f};

cabin::Text& Line(cabin::SceneObject& body, const char* name, float y, float width, const char* text,
                  cabin::TextAnchor alignment = cabin::TextAnchor::MiddleCenter) {
  cabin::SceneObject& o = ui::Element(name, body, {{0.5f, 1}, {0.5f, 1}, {0, y}, {width, 60}});
  return ui::Label(o, text, UiStyle::kBodySize, alignment);
}

void BuyPopup(cabin::SceneObject& canvas, MenuEngine& g, const GarageTextures& pictures, GaragePanels& out) {
  // GarageDialog sets body before it returns, so it is null only until the next statement has run.
  cabin::SceneObject* body = nullptr;
  g.buypop = &GarageDialog(canvas, "buypop", {900, 520}, "购买这辆车", body);
  Line(*body, "Ask", -120, 800, "用预算或钻石购买：");
  // method is the argument for BuyCar, 1 on the budget button and 0 on the diamond button. price
  // and out point to where the loop stores the label and the button.
  struct Choice {
    const char* name;
    float x;
    std::shared_ptr<cabin::Texture> picture;
    int method;
    cabin::Ref<cabin::Text>* price;
    cabin::Button** out;
  };
  for (const Choice& c :
       {Choice{"BuyBudget", -200, pictures.coin, 1, &g.ptspricebuy, &out.buyWithBudget},
        Choice{"BuyDiamonds", 200, pictures.diamond, 0, &g.diapricebuy, &out.buyWithDiamonds}}) {
    // The caption is empty because the picture, from 24 to 94, and the price, from 110 to 320,
    // fill the 340 wide button instead.
    ui::ButtonParts b = ui::LabelledButton(c.name, *body, ui::Centred({340, 130}, {c.x, -20}), "",
                                           ui::Operation(g, &MenuEngine::BuyCar, c.method));
    b.image->color = kBuy;
    cabin::SceneObject& icon = ui::Element("Icon", *b.object, {{0, 0.5f}, {0, 0.5f}, {24, 0}, {70, 70}});
    ui::Icon(icon, c.picture, Vec4(1.0f));
    cabin::SceneObject& price = ui::Element("Price", *b.object, {{0, 0.5f}, {0, 0.5f}, {110, 0}, {210, 90}});
    *c.price = &ui::Label(price, "0", UiStyle::kFigureSize * 0.8f);
    *c.out = b.button;
  }
  out.closeBuy = ui::LabelledButton("CloseBuyPop", *body, {{0.5f, 0}, {0.5f, 0}, {0, 36}, {300, 90}}, "关闭",
                                    ui::Operation(g, &MenuEngine::CloseBuyPop))
                     .button;
}

void FundsPopup(cabin::SceneObject& canvas, MenuEngine& g, GaragePanels& out) {
  cabin::SceneObject* body = nullptr;
  g.insfunds = &GarageDialog(canvas, "insfunds", {820, 400}, "余额不足", body);
  Line(*body, "Tell", -130, 740, "观看视频可以获得更多预算和钻石。");
  out.closeFunds = ui::LabelledButton("CloseInfFund", *body, {{0.5f, 0}, {0.5f, 0}, {0, 36}, {300, 90}},
                                      "好的", ui::Operation(g, &MenuEngine::CloseInfFund))
                       .button;
}

void ErasePopup(cabin::SceneObject& canvas, MenuEngine& g, GaragePanels& out) {
  cabin::SceneObject* body = nullptr;
  g.erasepop = &GarageDialog(canvas, "erasepop", {940, 440}, "删除所有进度？", body);
  Line(*body, "Warn", -130, 860, "所有车辆、预算、钻石和统计都会被删除。");
  ui::ButtonParts erase =
      ui::LabelledButton("EraseProfile", *body, {{0.5f, 0}, {0.5f, 0}, {-190, 36}, {320, 96}}, "删除",
                         ui::Operation(g, &MenuEngine::EraseProfile));
  // The deleting button alone gets the danger colour, and a gap of 60 separates it from
  // KeepProfile.
  erase.image->color = kDanger;
  out.erase = erase.button;
  out.keep = ui::LabelledButton("KeepProfile", *body, {{0.5f, 0}, {0.5f, 0}, {190, 36}, {320, 96}}, "保留",
                                ui::Operation(g, &MenuEngine::KeepProfile))
                 .button;
}

// The shop: the two rewarded videos, and what every car costs.
void Shop(cabin::SceneObject& canvas, MenuEngine& g, const GarageTextures& pictures, GaragePanels& out) {
  cabin::SceneObject& shop =
      ui::Panel("ShopMenu", canvas, ui::Centred({1100, 960}), Vec4(0.02f, 0.03f, 0.06f, 0.95f));
  cabin::SceneObject& heading = ui::Element("Title", shop, {{0.5f, 1}, {0.5f, 1}, {0, -20}, {1000, 80}});
  ui::Label(heading, "商店", UiStyle::kTitleSize, cabin::TextAnchor::MiddleCenter, UiStyle::kAccent);
  // The amounts are fixed text in the captions, so they have to be changed together with what
  // AddPots and AddGema grant.
  ui::ButtonParts pots =
      ui::LabelledButton("VideoPots", shop, {{0.5f, 1}, {0.5f, 1}, {-260, -120}, {480, 100}},
                         "观看视频 +500 预算", ui::Operation(g, &MenuEngine::AddPots));
  pots.image->color = kBuy;
  ui::ButtonParts gema =
      ui::LabelledButton("VideoGema", shop, {{0.5f, 1}, {0.5f, 1}, {260, -120}, {480, 100}},
                         "观看视频 +1 钻石", ui::Operation(g, &MenuEngine::AddGema));
  gema.image->color = kBuy;
  out.shopBudgetVideo = pots.button;
  out.shopDiamondVideo = gema.button;

  const CarTable& table = GarageCars();
  // Rows of 56 run down from -240 without a gap. CloseShop's top edge is 24 + 80 = 104 above the
  // bottom of a panel 960 high, at -856, so 11 rows fit: 11 x 56 = 616.
  float y = -240;
  for (size_t i = 0; i < table.cars.size(); ++i) {
    const CarSpec& car = table.cars[i];
    cabin::SceneObject& row =
        ui::Element("Car" + std::to_string(i), shop, {{0.5f, 1}, {0.5f, 1}, {0, y}, {980, 56}});
    ui::Label(ui::Element("Name", row, {{0, 0.5f}, {0, 0.5f}, {0, 0}, {460, 56}}), car.name,
              UiStyle::kBodySize);
    // A car that costs nothing in either currency counts as earned, except the first: car 3 at 0
    // and 0 shows the achievement word in the diamond column, while car 0 at 0 and 0 shows its
    // price. One price above 0 is enough to make a car an ordinary purchase.
    const bool earned = car.price == 0 && car.diamondprice == 0 && i != 0;
    ui::Icon(ui::Element("Coin", row, {{0, 0.5f}, {0, 0.5f}, {480, 0}, {40, 40}}), pictures.coin, Vec4(1.0f));
    ui::Label(ui::Element("Budget", row, {{0, 0.5f}, {0, 0.5f}, {530, 0}, {190, 56}}),
              MenuText::Price(car.price), UiStyle::kBodySize);
    ui::Icon(ui::Element("Diamond", row, {{0, 0.5f}, {0, 0.5f}, {740, 0}, {40, 40}}), pictures.diamond,
             Vec4(1.0f));
    ui::Label(ui::Element("Diamonds", row, {{0, 0.5f}, {0, 0.5f}, {790, 0}, {190, 56}}),
              earned ? "成就" : MenuText::Price(car.diamondprice), UiStyle::kBodySize);
    y -= 56;
  }
  // The HUD's shop button calls ShopToggle too, so opening and closing share one operation.
  ui::LabelledButton("CloseShop", shop, {{0.5f, 0}, {0.5f, 0}, {0, 24}, {300, 80}}, "关闭",
                     ui::Operation(g, &MenuEngine::ShopToggle));
  shop.SetActive(false);
  g.ShopMenu = &shop;
}

void HazardPanel(cabin::SceneObject& canvas, MenuEngine& g) {
  // Opens just above the lamp button in the same corner: that one ends at 30 + 84 = 114 and this
  // panel starts at 130.
  cabin::SceneObject& panel = ui::Panel("hazarders", canvas, ui::Corner({0, 0}, {30, 130}, {460, 250}));
  ui::Label(ui::Element("Title", panel, {{0.5f, 1}, {0.5f, 1}, {0, -14}, {420, 60}}), "车灯",
            UiStyle::kBodySize * 1.2f, cabin::TextAnchor::MiddleCenter, UiStyle::kAccent);
  ui::LabelledButton("Flashers", panel, {{0.5f, 0}, {0.5f, 0}, {0, 110}, {400, 80}}, "危险警示灯",
                     ui::Operation(g, &MenuEngine::Hazardous));
  ui::LabelledButton("Lights", panel, {{0.5f, 0}, {0.5f, 0}, {0, 20}, {400, 80}}, "前大灯",
                     ui::Operation(g, &MenuEngine::Lighters));
  panel.SetActive(false);
  g.hazarders = &panel;
}

}  // namespace

GaragePanels BuildGaragePanels(cabin::SceneObject& canvas, MenuEngine& garage,
                               const GarageTextures& pictures) {
  GaragePanels out;
  // Later children of the canvas lie on top, so the three popups are built after the shop and the
  // options, and the erase popup comes last of all.
  HazardPanel(canvas, garage);
  Shop(canvas, garage, pictures, out);
  // Of what the options builder returns, only the sheet is passed on.
  out.optionsBody = BuildGarageOptions(canvas, garage).sheet;
  BuyPopup(canvas, garage, pictures, out);
  FundsPopup(canvas, garage, out);
  ErasePopup(canvas, garage, out);
  return out;
}
