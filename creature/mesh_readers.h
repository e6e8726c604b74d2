// The readers body parts use for their mesh files (DXF) and texture bitmaps.
#pragma once

namespace tovik {

// Installs them for every part, unless readers are installed already (tests install their own).
void InstallMeshReaders();

}  // namespace tovik
