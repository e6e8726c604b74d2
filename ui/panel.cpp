// Panel: placement, caption, tiling, drawing and the pointer rules of the panels.
#include "ui/panel.h"

#include <array>

#include "graphics/surface.h"
#include "platform/error_log.h"
#include "ui/detail/classic_look.h"

namespace tovik {
namespace {

// Places a picture over the scene, owns the buttons on it and hands them the pointer events. Items
// and the overlay are held in client pixels, so SetOrigin has to shift each of them, while text
// lines stay relative to left_ and top_ and follow by themselves. Changes to the layout set
// needs_layout_; PrepareFrame then updates the item rectangles and adds the panel to the repaint
// list that Draw works through. Draw paints background and overlay first, then items, then caption
// and text.
std::unique_ptr<BandBitmap> LoadPanelPicture(const char* file) {
  if (!file) return nullptr;
  auto image = std::make_unique<BandBitmap>();
  // Resizing is tried only after a successful load. Either failure ends in null, which callers
  // treat as having no picture.
  if (image->Load(file) != 0 || image->ResizeToDib() != 0) {
    LogError("interface picture %s missing: the panel shows a plain face there", file);
    return nullptr;
  }
  image->SetBandOffset(Panel::kBandOffset);
  image->Flush();
  return image;
}

}  // namespace

Panel& GetPanel(int index) {
  // The panels are built on the first call and live until the program ends. An index out of range,
  // such as -1 or 10, gives panel 0.
  static std::array<Panel, kPanelCount> panels;
  return panels[static_cast<size_t>(index >= 0 && index < kPanelCount ? index : 0)];
}

Panel::Panel() = default;
Panel::~Panel() = default;
Panel::Panel(Panel&&) noexcept = default;
Panel& Panel::operator=(Panel&&) noexcept = default;

int Panel::SetupCentered(int32_t client_width, int32_t client_height, const char* background,
                         bool tiled) {
  // A client area of 800 x 600 puts the top left at (150, 129).
  const int failed = SetupAt((client_width - kWidth) / 2, (client_height - kHeight) / 2, kWidth,
                             kHeight, background, tiled);
  // SetupAt clears this flag, so it has to be set afterwards; OnResize moves only panels that have
  // it.
  centred_ = true;
  return failed;
}

int Panel::SetupAt(int32_t x, int32_t y, int32_t width, int32_t height, const char* background,
                   bool tiled) {
  left_ = x;
  top_ = y;
  width_ = width;
  height_ = height;
  centred_ = false;
  const int failed = SetBackground(background, tiled);
  // Must follow SetBackground, because SetTileSize does nothing until tiled_ is set, and it
  // divides the width and height stored above.
  if (tiled) SetTileSize(64, 64);
  UpdateScreenRect();
  return failed;
}

// A picture that cannot load leaves a plain face, so the panel still works.
int Panel::SetBackground(const char* file, bool tiled) {
  background_ = LoadPanelPicture(file);
  background_name_ = file ? file : "";
  tiled_ = tiled;
  // Set even when the picture failed to load, since Draw refuses a panel that is not set up and
  // the plain face would never appear.
  set_up_ = true;
  needs_layout_ = true;
  return background_ ? 0 : 1;
}

void Panel::SetOrigin(int32_t x, int32_t y) {
  // The shift is taken before left_ and top_ are overwritten; items and overlay then move by the
  // same amount and keep their places on the panel.
  const int32_t dx = x - left_, dy = y - top_;
  left_ = x;
  top_ = y;
  for (auto& item : items_) item->SetPosition(item->GetX() + dx, item->GetY() + dy);
  overlay_x_ += dx;
  overlay_y_ += dy;
  UpdateScreenRect();
  needs_layout_ = true;
}

void Panel::OnResize(int32_t client_width, int32_t client_height) {
  if (centred_) SetOrigin((client_width - width_) / 2, (client_height - height_) / 2);
}

void Panel::UpdateScreenRect() {
  // The caption lies above top_, so the rectangle grows upwards: with top_ at 129 it starts at
  // 113. Repainting and pointer tests then include the strip.
  screen_rect_ = Rect{left_, top_ - (has_caption_ ? kCaptionHeight : 0), left_ + width_, top_ + height_};
}

void Panel::AddText(std::string text, int32_t x, int32_t y, int32_t height) {
  texts_.push_back({std::move(text), x, y, height});
}

void Panel::ClearTexts() { texts_.clear(); }

void Panel::SetCaption(const char* text, std::function<void()> close) {
  if (!text) {
    has_caption_ = false;
    UpdateScreenRect();
    return;
  }
  caption_ = text;
  has_caption_ = true;
  auto strip = std::make_unique<PanelButton>();
  // The bar is itself an item with an empty action. It goes in before the close box so that the
  // box is drawn over it. Both are appended to items_, so a radio panel needs its three choices
  // added before the caption.
  strip->SetupFlat(static_cast<int32_t>(items_.size()), left_, top_ - 15, width_, 16, 0xFF0000u, [] {});
  strip->SetColorOffset(2);
  items_.push_back(std::move(strip));
  auto box = std::make_unique<PanelButton>();
  box->SetupFlat(static_cast<int32_t>(items_.size()), left_ + width_ - 14, top_ - 13, 12, 12, 0xC0C0C0u, std::move(close));
  box->SetColorOffset(3);
  items_.push_back(std::move(box));
  UpdateScreenRect();
}

void Panel::AddItem(std::unique_ptr<PanelButton> button) { items_.push_back(std::move(button)); }

PanelButton* Panel::AddItemAt(std::unique_ptr<PanelButton> button, int32_t x, int32_t y) {
  button->SetPosition(left_ + x, top_ + y);
  button->SetBandOffset(kBandOffset);
  items_.push_back(std::move(button));
  // The pointer outlives later additions, because growing the vector moves only the unique_ptrs
  // and not the buttons. It ends with the panel's items.
  return items_.back().get();
}

void Panel::SetOverlay(const char* file, int32_t x, int32_t y) {
  overlay_ = LoadPanelPicture(file);
  overlay_name_ = file ? file : "";
  overlay_x_ = left_ + x;
  overlay_y_ = top_ + y;
  needs_layout_ = true;
}

void Panel::SetTileSize(int32_t width, int32_t height) {
  if (!tiled_ || width <= 0 || height <= 0) return;
  tile_width_ = width;
  tile_height_ = height;
  // Counts whole tiles only: 500 x 342 with 64-pixel tiles gives 7 columns and 5 rows.
  columns_ = width_ / width;
  rows_ = height_ / height;
}

void Panel::SetTileGrid(int32_t columns, int32_t rows, int32_t tile_width, int32_t tile_height) {
  columns_ = columns;
  rows_ = rows;
  tile_width_ = tile_width;
  tile_height_ = tile_height;
}

void Panel::SetSize(int32_t width, int32_t height) {
  if (tiled_ && tile_width_ > 0 && tile_height_ > 0) {
    // One more than fits whole, so a partly filled edge is covered too: a width of 500 gives 7 + 1
    // = 8 columns.
    columns_ = width / tile_width_ + 1;
    rows_ = height / tile_height_ + 1;
  }
  width_ = width;
  height_ = height;
  UpdateScreenRect();
  needs_layout_ = true;
}

void Panel::PrepareFrame(RectList& previous, RectList& repaint) {
  if (needs_layout_) {
    needs_layout_ = false;
    for (auto& item : items_) item->UpdateRect();
  }
  // Added whether or not anything changed, so the whole panel is repainted in each frame prepared
  // this way.
  previous.Add(screen_rect_);
  repaint.Add(screen_rect_);
}

void Panel::DrawBackground(Surface& surface, const Rect& clip) {
  const Rect area{left_, top_, left_ + width_, top_ + height_};
  if (!background_) {
    ui::FillBox(surface, area, ui::kSilver, clip);
    ui::DrawBevel(surface, area, ui::Bevel::kRaised, clip);
  } else if (tiled_) {
    for (int32_t j = 0; j < rows_; ++j)
      for (int32_t i = 0; i < columns_; ++i)
        background_->CopyTo(surface, left_ + i * tile_width_, top_ + j * tile_height_, &clip);
  } else {
    background_->CopyTo(surface, left_, top_, &clip);
  }
  if (overlay_) overlay_->CopyTo(surface, overlay_x_, overlay_y_, &clip);
}

int Panel::Draw(Surface& surface, RectList& repaint) {
  if (!shown_ || !set_up_) return 1;
  for (int i = 0; i < repaint.Count(); ++i) DrawBackground(surface, repaint.Item(i));
  for (auto& item : items_) item->Draw(surface, repaint);
  // A second pass over the repaint areas, after all items are drawn, keeps the caption text on top
  // of its red bar and the text lines on top of the buttons.
  for (int i = 0; i < repaint.Count(); ++i) {
    const Rect clip = repaint.Item(i);
    if (has_caption_)
      ui::DrawText(surface, caption_, left_ + 4, top_ - 15, ui::kWhite, clip);
    for (const TextLine& t : texts_)
      ui::DrawTextLine(surface, t.text, left_ + t.x, top_ + t.y, t.height, ui::kBlack, clip);
  }
  return 0;
}

void Panel::Show(bool shown) {
  shown_ = shown;
  for (auto& item : items_) item->Reset();
}

int Panel::OnMouseDown(int32_t x, int32_t y) {
  if (!shown_ || x < screen_rect_.left || x > screen_rect_.right || y < screen_rect_.top ||
      y > screen_rect_.bottom)
    return 0;
  // Remembered until the release, so that a drag leaving the panel still reaches the items through
  // OnMouseMove.
  press_in_progress_ = true;
  size_t first = 0;
  if (radio_) {
    // The group may hold fewer than three items. The first one to accept the press resets the
    // others and ends the search; if none accepts it, the current choice stays.
    first = std::min<size_t>(3, items_.size());
    for (size_t i = 0; i < first; ++i) {
      if (!items_[i]->OnMouseDown(x, y)) continue;
      for (size_t j = 0; j < first; ++j)
        if (j != i) items_[j]->Reset();
      break;
    }
  }
  // Every item outside the group sees the press, and the panel takes it even if no item does, so
  // it never falls through to the scene.
  for (size_t i = first; i < items_.size(); ++i) items_[i]->OnMouseDown(x, y);
  return 1;
}

int Panel::OnMouseMove(int32_t x, int32_t y) {
  const bool inside = x >= screen_rect_.left && x <= screen_rect_.right &&
                      y >= screen_rect_.top && y <= screen_rect_.bottom;
  if (!shown_ || (!inside && !press_in_progress_)) return 0;
  for (auto& item : items_) item->OnMouseMove(x, y);
  return 1;
}

int Panel::OnMouseUp(int32_t x, int32_t y) {
  // A release counts only if the press began on this panel, but then it is taken wherever the
  // pointer is.
  if (!shown_ || !press_in_progress_) return 0;
  press_in_progress_ = false;
  for (auto& item : items_) item->OnMouseUp(x, y);
  return 1;
}

void Panel::SetBandOffset(uint8_t offset) {
  // The pictures are flushed after the offset changes, in the same order as when they were loaded.
  if (background_) background_->SetBandOffset(offset), background_->Flush();
  if (overlay_) overlay_->SetBandOffset(offset), overlay_->Flush();
  for (auto& item : items_) item->SetBandOffset(offset);
}

ColorEntry Panel::GetColor(int index) const {
  return background_ ? background_->GetColor(index) : ColorEntry{};
}

}  // namespace tovik
