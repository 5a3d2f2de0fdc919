// libFuzzer target: names a script may give its screenshots, written into an output folder that
// holds sub-folders, links (to a folder and a file outside it, and one that leads nowhere), a FIFO,
// a picture and a file that is not one; and pictures encoded as PNG and read back.
//
// After every write, the whole tree around the output folder is compared with what it was: a
// write that fails changes nothing, and a write that succeeds changes exactly the file it names,
// which it may only create or take the place of a regular file (a picture, with
// kOnlyPicturesReplaced) — nothing outside the folder, nothing through a link, no temporary file
// left behind.
#include <fuzzer/FuzzedDataProvider.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "render/gl/png_file.h"
#include "script/output_folder.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace {

using namespace quadrop;
namespace fs = std::filesystem;

// Whether a write may take the place of a regular file only when that file is a PNG picture: on
// once OutputFolder::Write keeps every other file.
constexpr bool kOnlyPicturesReplaced = true;

constexpr std::array<unsigned char, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void Fail(const std::string& what) {
  std::fprintf(stderr, "output_fuzz: %s\n", what.c_str());
  std::abort();
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

bool IsPicture(std::string_view bytes) {
  return bytes.size() >= kPngSignature.size() &&
         std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin(),
                    [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); });
}

// One entry of the tree: its kind, and a file's bytes or a link's target.
struct Entry {
  char Kind;  // 'd' folder, 'f' regular file, 'l' link, 'p' FIFO, '?' anything else
  std::string Content;
  bool operator==(const Entry&) const = default;
};
using Tree = std::map<std::string, Entry>;

// Everything under `root`, by path relative to it, links not followed.
Tree Snapshot(const fs::path& root) {
  Tree tree;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    const fs::path& path = it->path();
    const std::string key = path.lexically_relative(root).string();
    const fs::file_status status = fs::symlink_status(path);
    if (fs::is_symlink(status)) {
      tree[key] = {'l', fs::read_symlink(path).string()};
    } else if (fs::is_directory(status)) {
      tree[key] = {'d', {}};
    } else if (fs::is_regular_file(status)) {
      tree[key] = {'f', Read(path)};
    } else if (fs::is_fifo(status)) {
      tree[key] = {'p', {}};
    } else {
      tree[key] = {'?', {}};
    }
  }
  return tree;
}

// The world the writes happen in: the output folder a few folders down, so that a name that
// climbs out of it still lands where the comparison sees it.
//   ROOT/outside/           a folder outside, which a link leads to; stays empty
//   ROOT/sentinel.png       a picture outside, which a link leads to
//   ROOT/up/up/up/out/      the output folder
class World {
 public:
  World() {
    // A folder in memory when there is one: every write is synced.
    const fs::path base = fs::is_directory("/dev/shm") && access("/dev/shm", W_OK) == 0
                              ? fs::path("/dev/shm")
                              : fs::temp_directory_path();
    std::string pattern = (base / "quadrop-output-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) Fail("cannot make a scratch folder");
    root_ = pattern;
    fs::create_directories(root_ / "outside");
    fs::create_directories(root_ / "up/up/up");
    Put(root_ / "sentinel.png", "\x89PNG\r\n\x1A\nthe sentinel");
  }
  ~World() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  const fs::path& Root() const { return root_; }
  fs::path Out() const { return root_ / kOut; }
  static constexpr const char* kOut = "up/up/up/out";

  // The output folder as every input starts with it.
  void Prepare() const {
    const fs::path out = Out();
    fs::remove_all(out);
    fs::create_directories(out / "shots/deep");
    fs::create_directories(out / ".hidden");
    Put(out / "old.png", "\x89PNG\r\n\x1A\nan old picture");
    Put(out / "shots/old.png", "\x89PNG\r\n\x1A\nan old picture");
    Put(out / "notes.txt", "not a picture");
    Put(out / "shots/notes.png", "not a picture either, whatever its name");
    Put(out / ".hidden/old.png", "\x89PNG\r\n\x1A\nan old picture");
    if (mkfifo((out / "pipe").c_str(), 0600) != 0) Fail("cannot make a FIFO");
    if (mkfifo((out / "shots/pipe.png").c_str(), 0600) != 0) Fail("cannot make a FIFO");
    fs::create_directory_symlink("../../../../outside", out / "away");
    fs::create_symlink("../../../../sentinel.png", out / "sentinel.png");
    fs::create_symlink("../../../../outside/new.png", out / "dangling.png");
    fs::create_symlink("old.png", out / "shots/again.png");
  }

 private:
  fs::path root_;
};

const World& TheWorld() {
  static const World world;
  return world;
}

// Pieces names are made of: what the folder holds, what climbs out of it, and the odd byte.
constexpr std::array<std::string_view, 24> kPieces{"shots",
                                                   "deep",
                                                   "old.png",
                                                   "notes.txt",
                                                   "notes.png",
                                                   "pipe",
                                                   "pipe.png",
                                                   "away",
                                                   "sentinel.png",
                                                   "dangling.png",
                                                   "again.png",
                                                   ".hidden",
                                                   "..",
                                                   ".",
                                                   "",
                                                   "new.png",
                                                   "new",
                                                   "a b.png",
                                                   std::string_view("..\0", 3),
                                                   "out",
                                                   "up",
                                                   "outside",
                                                   ".new.png.1-0.tmp",
                                                   "new.PNG"};

std::string MadeName(FuzzedDataProvider& input) {
  std::string name;
  const int parts = input.ConsumeIntegralInRange(1, 5);
  for (int k = 0; k < parts; ++k) {
    if (k > 0) name += '/';
    name += kPieces[input.ConsumeIntegralInRange<size_t>(0, kPieces.size() - 1)];
  }
  if (input.ConsumeBool()) name.insert(0, "/");
  return name;
}

RgbaImage MadeImage(FuzzedDataProvider& input, int most) {
  RgbaImage image(input.ConsumeIntegralInRange(0, most), input.ConsumeIntegralInRange(0, most));
  const std::vector<uint8_t> pixels = input.ConsumeBytes<uint8_t>(image.Pixels.size());
  std::copy(pixels.begin(), pixels.end(), image.Pixels.begin());
  // The rest repeats what was given, so that a large picture has something to compress.
  for (size_t k = pixels.size(); !pixels.empty() && k < image.Pixels.size(); ++k)
    image.Pixels[k] = image.Pixels[k % pixels.size()];
  return image;
}

// Encodes a picture and reads it back: the same pixels, or an error for an empty picture.
void EncodeAndDecode(const RgbaImage& image) {
  std::vector<unsigned char> png;
  try {
    png = EncodePng(image);
  } catch (const std::runtime_error&) {
    if (image.Width > 0 && image.Height > 0) Fail("a picture was not encoded");
    return;
  }
  if (image.Width <= 0 || image.Height <= 0) Fail("an empty picture was encoded");
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height,
                                          &channels, 4);
  if (pixels == nullptr) Fail("the PNG written cannot be read back");
  const bool same = width == image.Width && height == image.Height &&
                    std::equal(image.Pixels.begin(), image.Pixels.end(), pixels);
  stbi_image_free(pixels);
  if (!same) Fail("the PNG read back differs from the picture");
}

std::string Shown(std::string_view name) {
  std::string shown;
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned char>(c));
      shown += code;
    } else {
      shown += c;
    }
  }
  return "\"" + shown + "\"";
}

void WriteAndCheck(OutputFolder& folder, const std::string& name,
                   const std::vector<unsigned char>& bytes) {
  const World& world = TheWorld();
  const Tree before = Snapshot(world.Root());
  bool written = true;
  try {
    folder.Write(name, bytes);
  } catch (const std::runtime_error&) {
    written = false;
  }
  const Tree after = Snapshot(world.Root());
  if (!written) {
    if (after != before) Fail("a failed write of " + Shown(name) + " changed the files");
    return;
  }
  if (!OutputNameProblem(name).empty()) Fail("a name with a problem was written: " + Shown(name));
  const std::string key = std::string(World::kOut) + "/" + name;
  const auto old = before.find(key);
  if (old != before.end()) {
    if (old->second.Kind != 'f') Fail("something not a regular file was replaced: " + Shown(name));
    if (kOnlyPicturesReplaced && !IsPicture(old->second.Content)) {
      Fail("a file that is not a picture was replaced: " + Shown(name));
    }
  }
  Tree expected = before;
  expected[key] = {'f', std::string(bytes.begin(), bytes.end())};
  if (after != expected) {
    for (const auto& [path, entry] : after) {
      const auto was = expected.find(path);
      if (was == expected.end() || was->second != entry) {
        std::fprintf(stderr, "output_fuzz: changed: %s\n", Shown(path).c_str());
      }
    }
    Fail("writing " + Shown(name) + " changed more than the file it names, or not that file");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const World& world = TheWorld();
  world.Prepare();
  FuzzedDataProvider input(data, size);
  OutputFolder folder(world.Out().string());
  for (int step = 0; step < 32 && input.remaining_bytes() > 0; ++step) {
    switch (input.ConsumeIntegralInRange(0, 3)) {
      case 0:
      case 1: {
        const std::string name =
            input.ConsumeBool() ? MadeName(input) : input.ConsumeRandomLengthString(300);
        std::vector<unsigned char> bytes;
        if (input.ConsumeBool()) {
          const RgbaImage image = MadeImage(input, 4);
          if (image.Width > 0 && image.Height > 0) bytes = EncodePng(image);
        } else {
          bytes = input.ConsumeBytes<unsigned char>(input.ConsumeIntegralInRange(0, 64));
        }
        WriteAndCheck(folder, name, bytes);
        break;
      }
      case 2:
        EncodeAndDecode(MadeImage(input, 64));
        break;
      case 3: {
        // The name check alone, on any bytes: it never throws, and it refuses what climbs out.
        const std::string name = input.ConsumeRandomLengthString(300);
        const std::string problem = OutputNameProblem(name);
        if (problem.empty() && (name.starts_with("/") || name == ".." || name.starts_with("../") ||
                                name.ends_with("/..") || name.find("/../") != std::string::npos)) {
          Fail("a name that climbs out has no problem: " + Shown(name));
        }
        break;
      }
    }
  }
  return 0;
}
