#include "screens/LanguageSelection.h"

#include "shell/ContentLanguage.h"
#include "shell/DesignGrid.h"
#include "shell/Globals.h"
#include "shell/Navigation.h"
#include "shell/ScreenFrame.h"
#include "shell/demoClass.h"

#include "pw/audio.h"
#include "pw/director.h"
#include "pw/log.h"
#include "pw/settings.h"
#include "pw/sprite.h"
#include "pw/texture.h"

#include <cstdio>

namespace {

// Where a closed popup is parked: far outside any window.
constexpr pw::Vec2 kParked{564654592.0f, 56456456.0f};

// The popup's grid for an upright window and for a lying one.
struct PopupLayout {
  float grid_w, grid_h;
  bool fixed_backdrop;     // lying: fixed backdrop and box scales instead of the grid factors
  pw::Vec2 backdrop_scale, box_scale;
  pw::Vec2 close;          // the close button's menu, on the grid
  float language_factor;   // language buttons at s times this
  float columns[3];
  float rows[4];           // languages 0-2, 3-5, 6-8, 9-10
};

constexpr PopupLayout kUpright{kDesignWidth, kDesignHeight, false, {1, 1}, {1, 1}, {675, 850}, 0.6f,
                               {180, 380, 580}, {740, 570, 400, 240}};
constexpr PopupLayout kLying{kDesignHeight, kDesignWidth, true, {0.6f, 0.5f}, {0.8f, 0.8f}, {815, 715}, 0.5f,
                             {310, 510, 710}, {640, 490, 320, 170}};

constexpr const char* kBackdropPicture = "PopUp_Bg.png";
constexpr const char* kBoxPicture = "PopUp_Box.png";
constexpr const char* kClosePicture = "PopUp_Close_mul.png";
constexpr const char* kLanguagePicture = "Language_%d.png";  // by LanguageID

}  // namespace

void LanguageSelection::preload() {
  auto& cache = pw::TextureCache::shared();
  cache.preload({kBackdropPicture, kBoxPicture, kClosePicture});
  for (int i = 0; i < kLanguageCount; ++i) {
    char file[32];
    std::snprintf(file, sizeof file, kLanguagePicture, i);
    cache.get(file);
  }
}

std::shared_ptr<LanguageSelection> LanguageSelection::create() {
  auto popup = std::make_shared<LanguageSelection>();
  if (!popup->init()) return nullptr;
  return popup;
}

bool LanguageSelection::init() {
  demoClass::VuskPromotion_ShowHomeScreenPopup(false);
  set_touch_enabled(true);
  win_size = pw::Director::shared().window_size();

  const PopupLayout& layout = win_size.width > win_size.height ? kLying : kUpright;
  factor_x = win_size.width / layout.grid_w;
  factor_y = win_size.height / layout.grid_h;
  const float s = (factor_x + factor_y) / 2;
  auto grid = [&](float x, float y) { return pw::Vec2{factor_x * x, factor_y * y}; };
  auto on_press = [this](pw::MenuItem* item) { Button_TouchMethod(item); };
  // One button in a menu of its own, the same picture for both states.
  auto add_button = [&](const std::string& file, int tag, pw::Vec2 at, pw::Menu*& menu) {
    auto item = pw::MenuItem::create(file, file, on_press);
    menu = add_child(pw::Menu::create());
    menu->set_position(at);
    return menu->add_item(item, 0, tag);
  };

  backdrop_button = add_button(kBackdropPicture, kBackdropTag, {win_size.width / 2, win_size.height / 2}, backdrop_menu);
  if (layout.fixed_backdrop)
    backdrop_button->set_scale(layout.backdrop_scale.x, layout.backdrop_scale.y);
  else
    backdrop_button->set_scale(factor_x, factor_y);
  auto box = backdrop_button->add_child(pw::Sprite::create(kBoxPicture));
  pw::Size backdrop = backdrop_button->content_size();
  box->set_position(backdrop.width / 2, backdrop.height / 2);
  box->set_scale(layout.box_scale.x, layout.box_scale.y);

  close_button = add_button(kClosePicture, kCloseTag, grid(layout.close.x, layout.close.y), close_menu);
  close_button->set_scale(s);

  language_buttons.assign(kLanguageCount, nullptr);
  language_menus.assign(kLanguageCount, nullptr);
  for (int i = 0; i < kLanguageCount; ++i) {
    char file[32];
    std::snprintf(file, sizeof file, kLanguagePicture, i);
    pw::Vec2 at = grid(layout.columns[i % 3], layout.rows[i / 3]);
    language_buttons[i] = add_button(file, i, at, language_menus[i]);
    language_buttons[i]->set_scale(s * layout.language_factor);
  }
  return true;
}

bool LanguageSelection::open_over(ScreenFrame& screen, pw::Node* button, float press_factor, pw::Layer*& slot) {
  if (isMultiOpened) return false;
  isMultiOpened = true;
  demoClass::VuskPromotion_HideMoreButton();
  ScreenFrame::press_feedback(button, "OTHER  BUTTON.mp3", press_factor);
  auto popup = create();
  if (!popup) {
    pw::log_warning("%s: the language popup could not be built", screen.name().c_str());
    isMultiOpened = false;
    return false;
  }
  slot = screen.add_child(popup, 2000);
  return true;
}

void LanguageSelection::Button_TouchMethod(pw::MenuItem* item) {
  const int tag = item->tag();
  if (tag == kCloseTag) {
    if (isMultiFromHomeScreen) {
      isMultiFromHomeScreen = false;
      demoClass::VuskPromotion_ShowMoreButton();
      demoClass::VuskPromotion_ShowHomeScreenPopup(true);
    } else {
      demoClass::VuskPromotion_ShowMoreButton();
    }
    isMultiOpened = false;
    pw::Audio::shared().play_effect("OTHER  BUTTON.mp3");
    park();
    return;
  }
  if (tag < 0 || tag >= kLanguageCount) return;  // the backdrop, and anything else

  isMultiOpened = false;
  pw::Audio::shared().play_effect("OTHER  BUTTON.mp3");
  LanguageID = tag;
  use_content_language(LanguageID);
  pw::SettingsStore& settings = pw::SettingsStore::shared();
  // Both keys in one flush: a start after a crash between them would read language 0.
  settings.set_bool("IsLocalAppLanguage", true);
  settings.set_int("MyLanguageCode", tag);
  settings.flush();
  park();
  go_to(Screen::Main_Screen);
  demoClass::My_LanguageCodeIs(LanguageID);
}

void LanguageSelection::park() {
  // Parked, not removed: it stays a child of its screen, out of sight and reach, until the screen ends.
  set_position(kParked);
  // One parked popup is kept; the ones parked before go, or each opening would leave its nodes behind.
  pw::Node* screen = parent();
  if (!screen) return;
  std::vector<pw::Node*> older;
  for (const auto& c : screen->children())
    if (c.get() != this && dynamic_cast<LanguageSelection*>(c.get()) && c->position() == kParked) older.push_back(c.get());
  for (pw::Node* popup : older) screen->remove_child(popup);
}

void LanguageSelection::record_in_node_space(const std::vector<pw::Touch>& touches) {
  if (touches.empty()) return;
  touch_location = convert_to_node_space(touches.front().location);
}

void LanguageSelection::touches_began(const std::vector<pw::Touch>& touches) { record_in_node_space(touches); }

void LanguageSelection::touches_moved(const std::vector<pw::Touch>& touches) { record_in_node_space(touches); }

void LanguageSelection::touches_ended(const std::vector<pw::Touch>& touches) {
  if (touches.empty()) return;
  touch_location = touches.front().location;
  pw::log("X==%f ,%f", touch_location.x, touch_location.y);
}
