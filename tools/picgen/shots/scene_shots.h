// Scene shots: each scene's floor, panorama, toy and a dog, drawn by the engine's world the way
// the program draws it, for the Scene panel's thumbnails.
#pragma once

#include <filesystem>
#include <span>
#include <string_view>

namespace picshot {

struct SceneShot {
  std::string_view name;  // file name without ".bmp"
  int kind;               // 1 playfield, 2 beach, 3 ballroom
  float turn;             // degrees the dog is turned about the vertical, which picks the view
  float heading;          // degrees round the dog from its front, towards its left
  float elevation;        // degrees above the dog's chest
  float distance, focal;  // units; millimetres
  int width, height;      // pixels
};

std::span<const SceneShot> SceneShots();

// Draws the scene and writes it with the frame's 256 colours; false with a message when the
// floor, panorama or dog cannot be loaded.
bool WriteSceneShot(const SceneShot& shot, const std::filesystem::path& file);

}  // namespace picshot
