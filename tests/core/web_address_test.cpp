#include <gtest/gtest.h>

#include "core/web_address.h"

namespace quadrop {
namespace {

TEST(WebAddressTest, AddressesWithoutASchemeOpenAsWebPages) {
  const std::pair<const char*, const char*> cases[] = {
      {"norvik.example.org", "https://norvik.example.org"},
      {"www.example.org/page?x=1", "https://www.example.org/page?x=1"},
      {"http://example.org/", "http://example.org/"},
      {"https://example.org", "https://example.org"},
  };
  for (const auto& [address, url] : cases)
    EXPECT_EQ(BrowserUrl(address), url);
}

}  // namespace
}  // namespace quadrop
