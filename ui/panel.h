// Panel: a picture drawn over the scene with its buttons and text lines; the ten panels.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/band_bitmap.h"
#include "graphics/rect.h"
#include "graphics/rect_list.h"
#include "ui/panel_button.h"

namespace tovik {

class Surface;

class Panel {
 public:
  static constexpr int32_t kWidth = 500;   // a centred panel, pixels
  static constexpr int32_t kHeight = 342;
  static constexpr int32_t kCaptionHeight = 16;
  // Panel pictures share the tool bar's colours, so they are shifted into the same band.
  static constexpr uint8_t kBandOffset = 10;

  Panel();
  ~Panel();
  Panel(Panel&&) noexcept;
  // Back to an empty panel, as at start-up.
  Panel& operator=(Panel&&) noexcept;

  // Centred in the client area (kWidth x kHeight) with its background picture; a tiled
  // background repeats a 64 x 64 tile.
  int SetupCentered(int32_t client_width, int32_t client_height, const char* background, bool tiled);
  int SetupAt(int32_t x, int32_t y, int32_t width, int32_t height, const char* background, bool tiled);
  // Moves the panel and everything on it to (x, y).
  void SetOrigin(int32_t x, int32_t y);
  // A line of text with its centre at (x, y) from the panel's top left, height pixels.
  void AddText(std::string text, int32_t x, int32_t y, int32_t height);
  void ClearTexts();
  // A caption strip above the panel with a close box that runs `close`; null text removes it.
  void SetCaption(const char* text, std::function<void()> close = nullptr);
  void AddItem(std::unique_ptr<PanelButton> button);
  // Places the button at (x, y) from the panel's top left.
  PanelButton* AddItemAt(std::unique_ptr<PanelButton> button, int32_t x, int32_t y);
  void SetOverlay(const char* file, int32_t x, int32_t y);
  int SetBackground(const char* file, bool tiled);
  void SetTileSize(int32_t width, int32_t height);
  void SetTileGrid(int32_t columns, int32_t rows, int32_t tile_width, int32_t tile_height);
  void PrepareFrame(RectList& previous, RectList& repaint);
  // Answers 1 when the panel has no background (nothing drawn).
  int Draw(Surface& surface, RectList& repaint);
  void Show(bool shown);
  bool IsShown() const { return shown_; }
  void MarkForLayout() { needs_layout_ = true; }
  // Pointer handling in client pixels: 1 consumed, 0 not.
  int OnMouseMove(int32_t x, int32_t y);
  int OnMouseDown(int32_t x, int32_t y);
  int OnMouseUp(int32_t x, int32_t y);
  void SetBandOffset(uint8_t offset);
  ColorEntry GetColor(int index) const;
  // Re-centres a centred panel in the new client size.
  void OnResize(int32_t client_width, int32_t client_height);
  void SetSize(int32_t width, int32_t height);
  // Nonzero makes the first three items one radio group; 0 leaves the flag as it was.
  void SetRadio(int32_t flag) { if (flag) radio_ = true; }

  bool IsSetUp() const { return set_up_; }
  const Rect& GetScreenRect() const { return screen_rect_; }
  const std::vector<std::unique_ptr<PanelButton>>& Items() const { return items_; }
  struct TextLine {
    std::string text;
    int32_t x, y, height;
  };
  const std::vector<TextLine>& Texts() const { return texts_; }
  // The file names of the background and overlay pictures last given ("" for none).
  const std::string& BackgroundName() const { return background_name_; }
  const std::string& OverlayName() const { return overlay_name_; }

 private:
  void UpdateScreenRect();
  void DrawBackground(Surface& surface, const Rect& clip);

  int32_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  Rect screen_rect_{};
  bool set_up_ = false;
  bool shown_ = false;
  bool press_in_progress_ = false;
  bool needs_layout_ = false;
  bool centred_ = false;
  std::vector<std::unique_ptr<PanelButton>> items_;
  std::vector<TextLine> texts_;
  bool has_caption_ = false;
  std::string caption_;
  std::unique_ptr<BandBitmap> background_;
  std::string background_name_;
  std::string overlay_name_;
  bool tiled_ = false;
  int32_t columns_ = 1, rows_ = 1, tile_width_ = 64, tile_height_ = 64;
  std::unique_ptr<BandBitmap> overlay_;
  int32_t overlay_x_ = 0, overlay_y_ = 0;
  bool radio_ = false;
};

// The ten panels, index 0-9 (0 is never shown); the panel mode names the one shown.
inline constexpr int kPanelCount = 10;
Panel& GetPanel(int index);

}  // namespace tovik
