// A translation unit for the libraries of the layer check: what they hold does not matter.
namespace {
[[maybe_unused]] constexpr int kNothing = 0;
}  // namespace
