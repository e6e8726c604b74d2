// Fuzz harness: any bytes as a tree file. Whatever reads must write and read back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "files/tree_document.h"
#include "fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tovik::fuzz::ScratchFile in("tree_in");
  static const tovik::fuzz::ScratchFile out("tree_out");
  if (!in.Write(data, size)) return 0;

  tovik::TreeDocument doc;
  doc.SetSource(in.Path(), 1);
  int status = doc.Load();
  doc.Close();
  if (status != 0) return 0;

  tovik::TreeDocument copy;
  copy.SetSource(out.Path(), 1);
  copy.SetRoot(doc.TakeRoot());
  if (copy.Save() != 0) std::abort();
  tovik::TreeDocument again;
  again.SetSource(out.Path(), 1);
  if (again.Load() != 0 || !again.GetRoot()->SameTree(*copy.GetRoot())) std::abort();
  again.Close();
  return 0;
}
