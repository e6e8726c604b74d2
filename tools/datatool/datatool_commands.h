// The data tool's commands; each answers the process exit status.
#pragma once

#include <string>
#include <vector>

namespace tovik {

class Behavior;
class BehaviorSet;

int CompileBehavior(const std::string& in, const std::string& out);
int DecompileBehavior(const std::string& in, const std::string& out);
// Findings one a line as file:line: message; 1 when there are any.
int CheckBehavior(const std::string& behavior, const std::string& model);
Behavior* LoadAnyBehavior(BehaviorSet& set, const std::string& path);

int CompileModel(const std::string& in, const std::string& out);
int DecompileModel(const std::string& in, const std::string& out);
// Prints the part tree: index, name, class, radii, parents.
int PrintParts(const std::string& model);
// The names of a model's parts in order. 0, or 1 when it cannot be read.
int ModelPartNames(const std::string& model, std::vector<std::string>& names);

// Writes every frame of a FLIC file, the ring frame too, as DIR/0000.bmp ... (8-bit, with
// that frame's palette). 1 with the reason when the file or a frame is refused.
int WriteFlicFrames(const std::string& file, const std::string& dir);
// Prints the mesh of a DXF drawing as JSON: "vertices" (normalised [x, y, z]), "faces" (vertex
// index triples), "bounds" (min and max before normalising). 1, with the reason, for a file
// that cannot be opened, holds no ENTITIES section or was cut short.
int PrintDxfMesh(const std::string& path);
// Writes a model as a VRML 2.0 scene.
int ExportVrml(const std::string& model, const std::string& out);

// Whether a file begins with this word (the text forms' headers).
bool IsTextFile(const std::string& path, const char* header);
// Prints "tovik-data: path: what" to standard error and answers 1.
int Fail(const std::string& path, const char* what);

}  // namespace tovik
