// corvane_palette_bitmaps FOLDER: writes every palette bitmap as FOLDER/<NAME>.bmp, the
// pictures a person looks at (docs/palette/ is made from them).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <corvane/package/CVPaletteBitmaps.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: corvane_palette_bitmaps FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  for (const corvane::TResourceEntry& entry : corvane::PaletteBitmapResources()) {
    const auto file = corvane::BitmapFile({entry.Data, entry.Size});
    const auto path = folder / (std::string(entry.Name) + ".bmp");
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    if (!out) {
      std::fprintf(stderr, "corvane_palette_bitmaps: cannot write %s\n", path.string().c_str());
      return 1;
    }
  }
  return 0;
}
