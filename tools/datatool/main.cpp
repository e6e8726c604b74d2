// tovik-data: compiles, decompiles and checks the program's model and behavior files, and
// shows the frames of animations.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "body/ellipsoid.h"
#include "body/mesh.h"
#include "datatool_commands.h"
#include "platform/error_log.h"

namespace tovik {

// Extraction skips leading white space and stops at the next, so "SoftPoses 0.1 {" matches but
// "SoftPoses{" does not. A file that cannot be opened leaves the word empty and answers false.
bool IsTextFile(const std::string& path, const char* header) {
  std::ifstream in(path, std::ios::binary);
  std::string word;
  in >> word;
  return word == header;
}

int Fail(const std::string& path, const char* what) {
  std::fprintf(stderr, "tovik-data: %s: %s\n", path.c_str(), what);
  return 1;
}

namespace {

int Compile(const std::vector<std::string>& a) {
  if (IsTextFile(a[0], "SoftPoses")) return CompileBehavior(a[0], a[1]);
  if (IsTextFile(a[0], "SoftAnimal")) return CompileModel(a[0], a[1]);
  return Fail(a[0], "expected a \"SoftPoses\" or \"SoftAnimal\" text file");
}

// Only the string is lowered, so the tail must be given in lower case: "REX.BAN" ends with ".ban".
// The cast to unsigned char is needed because tolower is undefined for negative values other than
// EOF.
bool EndsWith(const std::string& s, const char* tail) {
  size_t n = std::strlen(tail);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != tail[i]) return false;
  }
  return true;
}

int Decompile(const std::vector<std::string>& a) {
  if (EndsWith(a[0], ".bbe")) return DecompileBehavior(a[0], a[1]);
  if (EndsWith(a[0], ".ban")) return DecompileModel(a[0], a[1]);
  return Fail(a[0], "expected a \".bbe\" behavior or \".ban\" model tree file");
}

// A missing model becomes an empty string, which CheckBehavior takes as a check without part
// names.
int Check(const std::vector<std::string>& a) { return CheckBehavior(a[0], a.size() > 1 ? a[1] : ""); }
int Parts(const std::vector<std::string>& a) { return PrintParts(a[0]); }
int Frames(const std::vector<std::string>& a) { return WriteFlicFrames(a[0], a[1]); }
int MeshJson(const std::vector<std::string>& a) { return PrintDxfMesh(a[0]); }
int Vrml(const std::vector<std::string>& a) { return ExportVrml(a[0], a[1]); }

// Models name their meshes and textures as data files; the tool works without the data
// folder, so parts keep the names and take empty shapes, and nothing is read.
std::unique_ptr<PartMesh> NoMesh(const char*) { return std::make_unique<tovik::Mesh>(); }
std::unique_ptr<TextureImage> NoTexture(const char*) { return nullptr; }

// The run functions index their arguments without checking, so min_args must cover every index
// that a function reads unconditionally. main tests the count before it calls run.
struct Command {
  const char* name;
  size_t min_args;
  size_t max_args;
  int (*run)(const std::vector<std::string>&);
  const char* usage;
};

// main looks commands up here and Usage prints the rows in this order, so a new command needs only
// a row and its function.
const Command kCommands[] = {
    {"compile", 2, 2, &Compile, "compile TEXT OUT      text model or behavior to its tree form"},
    {"decompile", 2, 2, &Decompile, "decompile TREE OUT    .ban or .bbe tree form back to text"},
    {"check", 1, 2, &Check, "check BEHAVIOR [MODEL]  list what is wrong with a behavior file"},
    {"parts", 1, 1, &Parts, "parts MODEL           print a model's part tree"},
    {"frames", 2, 2, &Frames, "frames FLIC DIR       every frame of an animation as DIR/0000.bmp ..."},
    {"mesh", 1, 1, &MeshJson, "mesh FILE.dxf         print the mesh of a DXF drawing as JSON"},
    {"export-vrml", 2, 2, &Vrml, "export-vrml MODEL OUT.wrl  write a model as a VRML 2.0 scene"},
};

// Status 2 marks a wrong call, apart from the 1 that Fail and the commands answer.
int Usage() {
  std::fprintf(stderr, "usage: tovik-data COMMAND ARGS (set TOVIK_LOG=stderr for details)\n");
  for (const Command& c : kCommands) std::fprintf(stderr, "  %s\n", c.usage);
  return 2;
}

}  // namespace
}  // namespace tovik

int main(int argc, char** argv) {
  using namespace tovik;
  // This has to come before the arguments are copied: with argc at 1, argv + 2 would lie beyond
  // argv + argc.
  if (argc < 2) return Usage();
  std::vector<std::string> args(argv + 2, argv + argc);
  // Reasons for refusals go to standard error; check prints its findings itself.
  if (std::strcmp(argv[1], "check") != 0) ErrorLog::Get().SetEchoToStderr(true);
  // The loaders are replaced before a command runs, so that they are in place when it reads a
  // model.
  Ellipsoid::SetMeshLoaders({&NoMesh, &NoTexture});
  for (const Command& c : kCommands) {
    if (std::strcmp(argv[1], c.name) != 0) continue;
    // For "check" one or two arguments pass, while none or three print the usage.
    if (args.size() < c.min_args || args.size() > c.max_args) return Usage();
    return c.run(args);
  }
  return Usage();
}
