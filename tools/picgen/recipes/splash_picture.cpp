// The splash picture (287 x 129) shown while the program starts: the name in round golden
// letters beside a sitting dog, on an evening-blue card with paw prints.
#include "tools/picgen/recipes/interface_art.h"
#include "tools/picgen/recipes/recipe_book.h"

namespace picgen {

IndexedImage MakeSplashPicture() {
  return MakeTitleCard({287, 129, {150, 112, 280, 96}, 6, {62, 118, 1.55f, true}, 118, 80, 50});
}

}  // namespace picgen
