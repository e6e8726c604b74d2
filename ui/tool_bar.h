// ToolBar: the 64-pixel training strip along the bottom of the window, its buttons by age.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "graphics/band_bitmap.h"
#include "graphics/rect_list.h"
#include "ui/tool_button.h"

namespace tovik {

class Surface;
class ToolButtonGroup;

class ToolBar {
 public:
  static constexpr int32_t kHeight = 64;        // pixels
  static constexpr int32_t kSpacing = 48;       // pixels from one button to the next
  static constexpr int32_t kButtonTop = 8;      // pixels below the bar's top
  static constexpr uint8_t kBandOffset = 10;    // the interface band
  // Button numbers of the fixed group at the right.
  enum Button : int32_t { kHeel = 8, kGoodBoy = 9, kHelp = 10, kSnapshot = 11, kAgeSelector = 12 };

  // What the buttons do beyond the trainer: the application fills these in.
  struct Hooks {
    std::function<void(int32_t age_level)> load_age;  // reload the dog at age level 1-3
    std::function<void()> show_help;
    std::function<void()> snapshot;
  };

  ToolBar();
  ~ToolBar();

  void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }
  // Keeps the client size, loads the tile and builds the buttons for age index 0-2.
  int Initialize(int32_t client_width, int32_t client_height, const char* tile, int32_t age_index);
  bool IsInitialized() const { return initialized_; }
  // Age index 0-2 (values above 2 are kept as 3, below 0 as 0); the layout follows at the
  // next frame. Heel mode goes off.
  void SetAge(int32_t age_index);
  // The day's tricks are complete: every trick button of the age shows finished.
  void MarkDayComplete();
  // Once per world step: the buttons show what the trainer says about each trick.
  void Step(float seconds);
  // Lays the buttons out when needed and marks the strip for repainting, every frame.
  void PrepareFrame(RectList& previous, RectList& repaint);
  void Draw(Surface& surface, RectList& repaint);
  void SetShown(bool shown) { shown_ = shown; }
  bool IsShown() const { return shown_; }
  // Pointer handling in client pixels; 1 when the bar took the event.
  int OnMouseMove(int32_t x, int32_t y);
  int OnMouseDown(int32_t x, int32_t y);
  int OnMouseUp(int32_t x, int32_t y);
  void SetBandOffset(uint8_t offset);
  // Colour `index` of the first button's normal picture, which the interface band uses.
  ColorEntry GetColor(int index) const;
  int ColorCount() const;
  void Resize(int32_t width, int32_t height);

  int32_t Top() const { return top_; }
  int32_t GetAgeIndex() const { return age_index_; }
  // The buttons of the age level, left to right.
  std::vector<const ToolButton*> ShownButtons() const;
  ToolButton* GetButton(int32_t number) const;
  ToolButtonGroup* GetAgeSelector() const;

 private:
  void BuildButtons();
  void GiveActions();
  void BuildAgeSelector();
  void Layout();
  std::span<const int32_t> AgeButtons() const;
  bool InBar(int32_t x, int32_t y) const;
  void DrawTiles(Surface& surface, const Rect& clip);

  Hooks hooks_;
  int32_t width_ = 0;
  int32_t top_ = 0;
  int32_t bottom_ = 0;
  int32_t tile_count_ = 0;
  bool layout_needed_ = true;
  bool shown_ = true;
  bool initialized_ = false;
  int32_t age_index_ = 0;
  std::vector<std::unique_ptr<ToolButton>> buttons_;
  std::unique_ptr<BandBitmap> tile_;
  bool press_in_progress_ = false;
};

// The one tool bar.
ToolBar& GetToolBar();

}  // namespace tovik
