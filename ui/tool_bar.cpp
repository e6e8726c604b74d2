// ToolBar: the button table, layout by age, the trainer's states and the pointer rules.
#include "ui/tool_bar.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "dog/floor_marker.h"
#include "dog/scene.h"
#include "dog/trainer.h"
#include "graphics/surface.h"
#include "platform/error_log.h"
#include "ui/detail/classic_look.h"
#include "ui/tool_button_group.h"
#include "ui/window_hooks.h"

namespace tovik {
namespace {

// Runs the training strip: it builds twelve picture buttons and an age selector, shows the set
// that belongs to the age, and passes clicks to the trainer, the floor marker or the hooks. A
// button's number is also its index in buttons_, so the tables, the enum and the build order must
// agree. Initialize comes first; after that SetAge and Resize only ask for a layout, which
// PrepareFrame carries out before Draw. Step copies the trainer's view of each trick into the
// button states.
struct ButtonFiles {
  const char* normal;
  const char* finished;
  const char* pressed;
  const char* disabled;
  const char* sound;
};

// A row's place is its button number, so rows cannot be reordered on their own.
constexpr std::array<ButtonFiles, 12> kButtons = {{
    {"Bitmaps\\Come.bmp", "Bitmaps\\Come_fin.bmp", "Bitmaps\\Comepres.bmp", "Bitmaps\\Come_dis.bmp", "Sounds\\getattn.wav"},
    {"Bitmaps\\Sit.bmp", "Bitmaps\\Sit_fini.bmp", "Bitmaps\\Sitpresd.bmp", "Bitmaps\\Sit_dis.bmp", "Sounds\\btnsnd1.wav"},
    {"Bitmaps\\Speak.bmp", "Bitmaps\\Speakfin.bmp", "Bitmaps\\Speakprs.bmp", "Bitmaps\\Speakdis.bmp", "Sounds\\btnsnd2.wav"},
    {"Bitmaps\\Stay.bmp", "Bitmaps\\Stay_fin.bmp", "Bitmaps\\staypres.bmp", "Bitmaps\\stay_dis.bmp", "Sounds\\btnsnd3.wav"},
    {"Bitmaps\\Liedown.bmp", "Bitmaps\\Lie_fini.bmp", "Bitmaps\\Liepresd.bmp", "Bitmaps\\Lie_dis.bmp", "Sounds\\btnsnd4.wav"},
    {"Bitmaps\\Jump.bmp", "Bitmaps\\Jump_fin.bmp", "Bitmaps\\jumppres.bmp", "Bitmaps\\jump_dis.bmp", "Sounds\\btnsnd5.wav"},
    {"Bitmaps\\Dance.bmp", "Bitmaps\\Dancefin.bmp", "Bitmaps\\Danceprs.bmp", "Bitmaps\\Dancedis.bmp", "Sounds\\btnsnd6.wav"},
    {"Bitmaps\\Goto.bmp", "Bitmaps\\Goto_fin.bmp", "Bitmaps\\Gotopres.bmp", "Bitmaps\\Goto_dis.bmp", "Sounds\\btnsnd7.wav"},
    {"Bitmaps\\Heel.bmp", "Bitmaps\\Heel_fin.bmp", "Bitmaps\\Heelpres.bmp", "Bitmaps\\Heel_dis.bmp", "Sounds\\btnsnd8.wav"},
    {"Bitmaps\\Goodboy.bmp", "Bitmaps\\Goodfin.bmp", "Bitmaps\\Goodprs.bmp", "Bitmaps\\Gooddis.bmp", "Sounds\\gooddog.wav"},
    {"Bitmaps\\Help_def.bmp", "Bitmaps\\Helpfini.bmp", "Bitmaps\\Helpprsd.bmp", "Bitmaps\\Helpgrey.bmp", "Sounds\\Helpsnd.wav"},
    {"Bitmaps\\SnapShot.bmp", "Bitmaps\\Snap_fin.bmp", "Bitmaps\\Snappres.bmp", "Bitmaps\\Snap_dis.bmp", "Sounds\\snapshot.wav"},
}};

constexpr std::array<std::array<const char*, 2>, 3> kSmallButtons = {{
    {"Bitmaps\\Butn1out.bmp", "Bitmaps\\Butn1in.bmp"},
    {"Bitmaps\\Butn2out.bmp", "Bitmaps\\Butn2in.bmp"},
    {"Bitmaps\\Butn3out.bmp", "Bitmaps\\Butn3in.bmp"},
}};

// The buttons of each age level, left to right; the last four are the fixed group.
constexpr int32_t kPuppyButtons[] = {0, 1, 2, 9, 10, 11, 12};
// A button's place on screen comes from its position in this table, not from its number. The
// numbers are looked up without a null check, so each must have a button built for it.
constexpr int32_t kTeenButtons[] = {0, 1, 2, 3, 4, 5, 9, 10, 11, 12};
constexpr int32_t kAdultButtons[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
// Loops over the trick buttons add this to the index instead of subtracting it from the size,
// which keeps the unsigned arithmetic from wrapping.
constexpr int kFixedCount = 4;

void SetHeel(int32_t on) { GetFloorMarker().SetActive(on); }

}  // namespace

ToolBar& GetToolBar() {
  static ToolBar bar;
  return bar;
}

ToolBar::ToolBar() = default;
ToolBar::~ToolBar() = default;

// A missing tile is logged and replaced by a plain face, so the result is 0 even then.
int ToolBar::Initialize(int32_t client_width, int32_t client_height, const char* tile,
                        int32_t age_index) {
  initialized_ = true;
  width_ = client_width;
  bottom_ = client_height;
  top_ = bottom_ - kHeight;
  layout_needed_ = true;
  shown_ = true;
  tile_ = std::make_unique<BandBitmap>();
  if (!tile || tile_->Load(tile) != 0 || tile_->ResizeToDib() != 0) {
    LogError("interface picture %s missing: the tool bar shows a plain face", tile ? tile : "(none)");
    tile_.reset();
  } else {
    tile_->SetBandOffset(kBandOffset);
    tile_->Flush();
  }
  // Clamping leaves 0 to 2 unchanged; 5 becomes 3 and -1 becomes 0.
  age_index_ = std::clamp(age_index, 0, 2) == age_index ? age_index : (age_index > 2 ? 3 : 0);
  // The buttons read top_ and age_index_, so both must be set by now.
  BuildButtons();
  return 0;
}

void ToolBar::BuildButtons() {
  buttons_.clear();
  for (int32_t n = 0; n < 12; ++n) {
    const ButtonFiles& f = kButtons[static_cast<size_t>(n)];
    auto b = std::make_unique<ToolButton>();
    // This x is provisional: Layout moves the buttons of the current age before they are drawn.
    b->Setup(n, n * kSpacing, top_ + kButtonTop, f.normal, f.finished, f.pressed, f.disabled,
             nullptr, f.sound);
    b->SetBandOffset(kBandOffset);
    buttons_.push_back(std::move(b));
  }
  GiveActions();
  BuildAgeSelector();
}

void ToolBar::GiveActions() {
  // The number is captured by value, so each button keeps its own command, 0 to 7.
  for (int32_t n = 0; n < kHeel; ++n) buttons_[static_cast<size_t>(n)]->SetAction([n] { GetTrainer().Command(n); });
  buttons_[kHeel]->SetAction([] {
    SetHeel(!GetFloorMarker().IsActive());
    ui::InvalidateWholeWindow();
  });
  buttons_[kGoodBoy]->SetAction([] { GetTrainer().Praise(); });
  // The hook is looked up at the click, so SetHooks may be called after the buttons are built.
  buttons_[kHelp]->SetAction([this] { if (hooks_.show_help) hooks_.show_help(); });
  buttons_[kSnapshot]->SetAction([this] { if (hooks_.snapshot) hooks_.snapshot(); });
}

void ToolBar::BuildAgeSelector() {
  auto group = std::make_unique<ToolButtonGroup>();
  // 576 is 12 * kSpacing, the slot after the twelve picture buttons, until Layout moves the group.
  group->Init(kAgeSelector, 576, top_ + kButtonTop);
  for (int32_t k = 0; k < 3; ++k) {
    const auto& f = kSmallButtons[static_cast<size_t>(k)];
    auto b = std::make_unique<SmallToolButton>();
    // There are just two pictures per button: the first serves normal and finished, the second
    // pressed and disabled.
    b->Setup(k, 576, top_ + kButtonTop + ToolButtonGroup::kSpacing * k, f[0], f[0], f[1], f[1],
             [this, k] {
               // The dog is reloaded before the trainer is reset, both with the level counted from
               // 1: k = 0 means level 1.
               if (hooks_.load_age) hooks_.load_age(k + 1);
               GetTrainer().Reset(5, k + 1);
             },
             nullptr);
    b->SetBandOffset(kBandOffset);
    group->AddChild(std::move(b));
  }
  for (int k = 0; k < 3; ++k) group->GetChild(k)->SetState(ToolButton::kNormal);
  if (ToolButton* current = group->GetChild(age_index_)) current->SetState(ToolButton::kPressed);
  group->SetPosition(576, top_ + kButtonTop);
  group->UpdateRect();
  // The group must be added last, so that it lands at index 12, kAgeSelector.
  buttons_.push_back(std::move(group));
}

// The age selector shows the age however the dog came to it (the selector, a developer key,
// a new dog from the kennel).
void ToolBar::SetAge(int32_t age_index) {
  age_index_ = age_index > 2 ? 3 : std::max(age_index, 0);
  layout_needed_ = true;
  SetHeel(0);
  ToolButtonGroup* group = GetAgeSelector();
  for (int k = 0; group && k < group->ChildCount(); ++k)
    group->GetChild(k)->SetState(k == age_index_ ? ToolButton::kPressed : ToolButton::kNormal);
}

// Index 3 shares the adult set. The span points at static tables, so it stays valid if the age
// changes while a caller walks it.
std::span<const int32_t> ToolBar::AgeButtons() const {
  if (age_index_ == 1) return kTeenButtons;
  if (age_index_ >= 2) return kAdultButtons;
  return kPuppyButtons;
}

// Gives null for a number out of range, and for every number before Initialize.
ToolButton* ToolBar::GetButton(int32_t number) const {
  return number >= 0 && number < static_cast<int32_t>(buttons_.size()) ? buttons_[static_cast<size_t>(number)].get() : nullptr;
}

ToolButtonGroup* ToolBar::GetAgeSelector() const {
  // The cast relies on BuildAgeSelector having put a group at this index.
  return static_cast<ToolButtonGroup*>(GetButton(kAgeSelector));
}

std::vector<const ToolButton*> ToolBar::ShownButtons() const {
  std::vector<const ToolButton*> out;
  for (int32_t n : AgeButtons())
    if (const ToolButton* b = GetButton(n)) out.push_back(b);
  return out;
}

void ToolBar::MarkDayComplete() {
  const std::span<const int32_t> shown = AgeButtons();
  // Stops before the fixed four: the puppy set has 7 entries, so buttons 0, 1 and 2 are marked.
  for (size_t i = 0; i + kFixedCount < shown.size(); ++i) GetButton(shown[i])->SetState(ToolButton::kFinished);
}

// Until Come is learned nothing else can be used.
void ToolBar::Step(float) {
  if (buttons_.empty()) return;
  const Trainer& trainer = GetTrainer();
  // The trainer's answers are used directly as button states further down, so the two sets of
  // values must match. While Come is not learned, button 0 is left untouched and can still be
  // pressed.
  const bool come = trainer.IsLearned(0) == 1;
  const std::span<const int32_t> shown = AgeButtons();
  for (size_t i = 0; i + kFixedCount < shown.size(); ++i) {
    const int32_t n = shown[i];
    if (come)
      GetButton(n)->SetState(trainer.IsLearned(n));
    else if (n != 0)
      GetButton(n)->SetState(ToolButton::kDisabled);
  }
  GetButton(kGoodBoy)->SetState(trainer.IsLearned(kGoodBoyIndex));
}

void ToolBar::Resize(int32_t width, int32_t height) {
  width_ = width;
  bottom_ = height;
  top_ = height - kHeight;
  layout_needed_ = true;
  for (auto& b : buttons_) b->MarkPositionChanged();
}

// The trick buttons are centred; the fixed four keep to the right edge.
void ToolBar::Layout() {
  const std::span<const int32_t> shown = AgeButtons();
  for (int32_t n : shown) GetButton(n)->SetState(ToolButton::kNormal);
  layout_needed_ = false;
  // Rounds to the nearest tile: 800 / 64 is 12.5, which gives 13.
  tile_count_ = static_cast<int32_t>(std::floor(width_ / 64.0 + 0.5));
  const int32_t count = static_cast<int32_t>(shown.size());
  const int32_t y = top_ + kButtonTop;
  for (int32_t i = 0; i < count; ++i) {
    const bool fixed = i >= count - kFixedCount;
    // In a bar 800 wide the fixed buttons start at 605, 653, 701 and 749. The centring counts the
    // fixed four as well: with the puppy set of 7 the tricks start at (800 - 336) / 2 = 232.
    const int32_t x = fixed ? width_ - kFixedCount * kSpacing - 3 + (i - (count - kFixedCount)) * kSpacing
                            : (width_ - kSpacing * count) / 2 + i * kSpacing;
    ToolButton* b = GetButton(shown[static_cast<size_t>(i)]);
    b->SetPosition(x, y);
    // A ToolButton's SetPosition only stores the coordinates; this call moves the rectangle used
    // for drawing and hits.
    b->UpdateRect();
  }
}

void ToolBar::PrepareFrame(RectList& previous, RectList& repaint) {
  if (!initialized_) return;
  // Layout waits until here, so several age or size changes between frames cost one pass.
  if (layout_needed_) Layout();
  const Rect strip{0, top_, width_, top_ + kHeight};
  previous.Add(strip);
  repaint.Add(strip);
}

void ToolBar::DrawTiles(Surface& surface, const Rect& clip) {
  const Rect strip{0, top_, width_, top_ + kHeight};
  if (!tile_) {
    ui::FillBox(surface, strip, ui::kSilver, clip);
    ui::FillBox(surface, Rect{0, top_, width_, top_ + 1}, ui::kWhite, clip);
    return;
  }
  for (int32_t i = 0; i < tile_count_; ++i) tile_->CopyTo(surface, i * 64, top_, &clip);
}

void ToolBar::Draw(Surface& surface, RectList& repaint) {
  if (!shown_ || !initialized_) return;
  // The tiles go down for the whole list first, or they would cover the buttons. Each ToolButton
  // then adds its own rectangle to the list.
  for (int i = 0; i < repaint.Count(); ++i) DrawTiles(surface, repaint.Item(i));
  for (int32_t n : AgeButtons()) GetButton(n)->Draw(surface, repaint);
}

bool ToolBar::InBar(int32_t x, int32_t y) const {
  return shown_ && initialized_ && x >= 0 && x <= width_ && y >= top_ && y <= top_ + kHeight;
}

int ToolBar::OnMouseMove(int32_t x, int32_t y) {
  if (!InBar(x, y)) return 0;
  // Every shown button hears the move, so a pressed one that the pointer has left can let go.
  for (int32_t n : AgeButtons()) GetButton(n)->OnMouseMove(x, y);
  return 1;
}

int ToolBar::OnMouseDown(int32_t x, int32_t y) {
  if (!InBar(x, y)) return 0;
  // Set for a press anywhere on the bar, even between buttons, so the matching release is passed
  // on.
  press_in_progress_ = true;
  if (age_index_ == 2) {
    SetHeel(0);
    ui::InvalidateWholeWindow();
  }
  for (int32_t n : AgeButtons()) {
    if (!GetButton(n)->OnMouseDown(x, y)) continue;
    // Help and snapshot leave the camera as it is; the other buttons switch it to automatic, if
    // there is one.
    if (n != kHelp && n != kSnapshot && GetScene().GetCamera()) GetScene().GetSceneCamera().SetAuto(1);
    break;
  }
  return 1;
}

// The release is never consumed: the scene hears it too.
int ToolBar::OnMouseUp(int32_t x, int32_t y) {
  // A release whose press began outside the bar is ignored.
  if (!press_in_progress_) return 0;
  press_in_progress_ = false;
  for (int32_t n : AgeButtons()) GetButton(n)->OnMouseUp(x, y);
  return 0;
}

void ToolBar::SetBandOffset(uint8_t offset) {
  if (tile_) tile_->SetBandOffset(offset), tile_->Flush();
  for (auto& b : buttons_) b->SetBandOffset(offset);
}

ColorEntry ToolBar::GetColor(int index) const {
  return buttons_.empty() ? ColorEntry{} : buttons_[0]->GetColor(index);
}

int ToolBar::ColorCount() const {
  // The first button's normal picture speaks for the whole bar; without it the count is 0.
  const BandBitmap* first = buttons_.empty() ? nullptr : buttons_[0]->Picture(0);
  return first ? first->ColorCount() : 0;
}

}  // namespace tovik
