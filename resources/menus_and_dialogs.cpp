// The menu and dialog resources: menu 153 and dialogs 157, 204, 206, 207 and
// our save dialog.
#include "resources/builtin_resources.h"

#include "platform/resources.h"

namespace tovik {
namespace {

// Describes one menu and five dialogs as constant tables and registers them under the numbers from
// the header. The menu is a flat list whose first field is the depth, so a row belongs to the
// nearest row above it with a smaller depth: Bone at 2 sits under Gadget at 1, which sits under
// Menu at 0. Moving a row can therefore change its parent. Each dialog joins a title and a size to
// a control table, which has to be defined before it.
constexpr MenuResourceItem kMainMenu[] = {
    {0, 0, "&Menu"},
    {1, 0, "&Gadget"},
    {2, 40013, "&Bone"},
    {2, 40014, "&Flashlight"},
    {1, 0, "", kMenuSeparator},
    {1, 40025, "&Training Tool Bar", kMenuChecked},
    {1, 40007, "&Sound", kMenuChecked},
    {1, 0, "", kMenuSeparator},
    {1, 40021, "&Kennel..."},
    {1, 40022, "Sc&ene..."},
    {1, 0, "", kMenuSeparator},
    {1, 40011, "Dog &ID..."},
    {1, 40002, "P&apers..."},
    {1, 40023, "Gro&wth Chart..."},
    {1, 40024, "Dog Training &Certificate..."},
    {1, 0, "", kMenuSeparator},
    {1, 40026, "E&xit"},
    {1, 0, "", kMenuSeparator},
    {1, 0, "Si&ze"},
    {2, 40101, "&Auto"},
    {2, 40102, "&1x"},
    {2, 40103, "&2x"},
    {2, 40104, "&3x"},
    {1, 0, "&Volume"},
    {2, 40111, "&Mute"},
    {2, 40112, "&25%"},
    {2, 40113, "&50%"},
    {2, 40114, "&75%"},
    {2, 40115, "&100%"},
    {1, 40121, "Start with the &desktop"},
};

using Kind = DialogControlKind;

// OK alone, and Yes / No, under a text the dialog sizes to what it says.
constexpr DialogResourceControl kMessageOk[] = {
    {Kind::kText, 1073, "", 16, 16, 268, 32},
    {Kind::kDefaultButton, 1, "OK", 112, 64, 75, 23},
};
// The text keeps the number and rectangle it has in the OK box. The button pair is centred in a
// width of 300: it runs from 70 to 155 + 75 = 230, leaving 70 on both sides.
constexpr DialogResourceControl kMessageYesNo[] = {
    {Kind::kText, 1073, "", 16, 16, 268, 32},
    {Kind::kDefaultButton, 6, "&Yes", 70, 64, 75, 23},
    {Kind::kButton, 7, "&No", 155, 64, 75, 23},
};
// Labels share the number -1, so only the edits and buttons can be told apart by number.
constexpr DialogResourceControl kDogId[] = {
    {Kind::kText, -1, "&Name", 12, 16, 48, 16},
    {Kind::kEdit, 1002, "", 64, 12, 182, 22},
    {Kind::kText, -1, "&Tag", 12, 46, 48, 16},
    {Kind::kEdit, 1003, "", 64, 42, 40, 22},
    {Kind::kDefaultButton, 1, "OK", 90, 82, 75, 23},
    {Kind::kButton, 2, "Cancel", 171, 82, 75, 23},
};
// The only button is OK, with no Cancel beside it as in the Dog ID and save dialogs.
constexpr DialogResourceControl kCertificateNames[] = {
    {Kind::kText, -1,
     "Please enter your name and your dog's name for your Dog Training Certificate.", 12, 12, 300,
     32},
    {Kind::kText, -1, "Your &name", 12, 58, 110, 16},
    {Kind::kEdit, 1067, "", 128, 54, 184, 22},
    {Kind::kText, -1, "Your &dog's name", 12, 88, 110, 16},
    {Kind::kEdit, 1068, "", 128, 84, 184, 22},
    {Kind::kDefaultButton, 1, "OK", 124, 122, 75, 23},
};
// Our own save dialog where the desktop offers none: the path, the folder's pictures.
constexpr DialogResourceControl kSavePhoto[] = {
    {Kind::kText, -1, "File &name", 12, 16, 72, 16},
    {Kind::kEdit, 1152, "", 88, 12, 292, 22},
    {Kind::kText, 1073, "", 12, 44, 368, 64},
    {Kind::kDefaultButton, 1, "&Save", 224, 116, 75, 23},
    {Kind::kButton, 2, "Cancel", 305, 116, 75, 23},
};

constexpr DialogResource kDialog206{"", 300, 100, kMessageOk};
constexpr DialogResource kDialog207{"", 300, 100, kMessageYesNo};
// The width follows from the controls: edit and Cancel both end at 246, and 12 more makes 258.
constexpr DialogResource kDialog157{"Dog ID", 258, 118, kDogId};
constexpr DialogResource kDialog204{"Congratulations!", 324, 158, kCertificateNames};
constexpr DialogResource kDialogSave{"Save Photograph", 392, 152, kSavePhoto};

}  // namespace

void RegisterMenuAndDialogResources() {
  RegisterMenuResource(kMenuMain, kMainMenu);
  // The dialogs are passed by address; they are namespace constants, so the pointers stay valid
  // until the program ends.
  RegisterDialogResource(kDialogMessageOk, &kDialog206);
  RegisterDialogResource(kDialogMessageYesNo, &kDialog207);
  RegisterDialogResource(kDialogDogId, &kDialog157);
  RegisterDialogResource(kDialogCertificateNames, &kDialog204);
  RegisterDialogResource(kDialogSavePhoto, &kDialogSave);
}

}  // namespace tovik
