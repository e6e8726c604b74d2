// The title picture shown over the first moments of the scene: the name and a sitting dog on
// a card framed in gold, the dog on the right looking at the name.
#include "tools/picgen/recipes/interface_art.h"
#include "tools/picgen/recipes/recipe_book.h"

namespace picgen {

IndexedImage MakeTitlePicture() {
  return MakeTitleCard({320, 160, {20, 150, 300, 138}, 8, {258, 142, 1.5f, false}, 20, 96, 58});
}

}  // namespace picgen
