/*
 * Compares two recorded frames and collects the rectangles that must be drawn again. Views are
 * paired by the address of their viewer, and the objects within a paired view by their own
 * address. The comparison falls back to whole view rectangles where single boxes cannot describe
 * the change.
 */
#include "render/gl/frame_difference.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace quadrop {
namespace {

const ViewDrawList* Find(const ClientFrame& frame, const SceneViewer* viewer) {
  for (const ViewDrawList& view : frame.Views) {
    if (view.Viewer == viewer) return &view;
  }
  return nullptr;
}

// Equal digests end the comparison at once, but a digest of 0 never counts as a match.
void AddViewChanges(const ViewDrawList& before, const ViewDrawList& after, PixelRegion& region) {
  if (before.Digest != 0 && before.Digest == after.Digest) return;
  if (!after.SameSetting(before)) {
    region.Add(before.Rect);
    region.Add(after.Rect);
    return;
  }
  // The objects drawn before, by address, to find each of them again.
  std::vector<std::pair<const SceneObject*, size_t>> earlier;
  // Pairs of address and place, sorted by address, let each later object be found by binary search
  // instead of a scan of the whole list.
  earlier.reserve(before.Items.size());
  for (size_t k = 0; k < before.Items.size(); ++k)
    earlier.emplace_back(before.Items[k].Object, k);
  std::sort(earlier.begin(), earlier.end());

  std::vector<bool> kept(before.Items.size(), false);
  size_t last_place = 0;
  bool any_kept = false;
  for (const ViewItem& item : after.Items) {
    const auto found =
        std::lower_bound(earlier.begin(), earlier.end(), item.Object,
                         [](const std::pair<const SceneObject*, size_t>& entry,
                            const SceneObject* object) { return entry.first < object; });
    if (found == earlier.end() || found->first != item.Object) {
      region.Add(item.Box);
      continue;
    }
    const size_t place = found->second;
    // Objects found again must come in rising places. From A, B, C to A, C, B the places run 0, 2,
    // 1, and the step back from 2 to 1 adds the whole view. From A, B, C to A, X, C they run 0, 2,
    // so only the boxes of X and, below, of B are added.
    if (any_kept && place < last_place) {
      // Objects that overlap may now cover each other the other way round.
      region.Add(after.Rect);
      return;
    }
    any_kept = true;
    last_place = place;
    kept[place] = true;
    const ViewItem& was = before.Items[place];
    if (!(was == item)) {
      region.Add(was.Box);
      region.Add(item.Box);
    }
  }
  // What was never marked as kept has gone from the view, so the place where it stood must be
  // drawn again.
  for (size_t k = 0; k < before.Items.size(); ++k) {
    if (!kept[k]) region.Add(before.Items[k].Box);
  }
}

}  // namespace

PixelRegion ChangedRegion(const ClientFrame& before, const ClientFrame& after) {
  PixelRegion region;
  if (before.Width != after.Width || before.Height != after.Height) {
    // After a change of size nothing is compared; one rectangle covers the larger width and the
    // larger height.
    region.Add({0, 0, std::max(before.Width, after.Width), std::max(before.Height, after.Height)});
    return region;
  }
  for (const ViewDrawList& view : before.Views) {
    if (Find(after, view.Viewer) == nullptr) region.Add(view.Rect);
  }
  for (const ViewDrawList& view : after.Views) {
    if (const ViewDrawList* was = Find(before, view.Viewer)) {
      AddViewChanges(*was, view, region);
    } else {
      region.Add(view.Rect);
    }
  }
  return region;
}

}  // namespace quadrop
