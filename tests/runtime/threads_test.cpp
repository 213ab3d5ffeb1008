// What may run in parallel: separate trees on separate threads, and copies of, and lookups by
// name in, one tree that no thread changes. Run under the sanitizers too; a thread sanitizer build sees the races.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include <corvane/containers/CVPage.h>
#include <corvane/content/CVImage.h>
#include <corvane/content/CVImageMap.h>
#include <corvane/platform/ComponentCopy.h>
#include <corvane/platform/Form.h>
#include <corvane/runtime/FindComponent.h>
#include <corvane/runtime/FormFile.h>
#include "map_numbers.h"

namespace corvane {
namespace {

using testing::WithoutMapNumbers;

// Every image map name in `html`.
void CollectMapNames(const std::string& html, std::vector<std::string>& names) {
  const std::string key = "<MAP NAME=\"";
  for (std::size_t at = html.find(key); at != std::string::npos; at = html.find(key, at + 1)) {
    const std::size_t start = at + key.size();
    names.push_back(html.substr(start, html.find('"', start) - start));
  }
}

TEST(Threads, PagesPutOnTwoThreadsNeverShareAnImageMapName) {
  constexpr int kPuts = 20000;
  std::vector<std::string> names[2];
  auto work = [&](int t) {
    TForm window;
    auto* page = window.New<TCVPage>();
    page->SetParent(&window);
    auto* image = window.New<TCVImage>();
    image->SetParent(page);
    image->SetBounds(10, 10, 100, 100);
    window.New<TCVImageMap>()->SetParent(image);
    std::string html;
    for (int i = 0; i < kPuts; ++i) {
      page->put(html);
      CollectMapNames(html, names[t]);
    }
  };
  std::thread first(work, 0);
  std::thread second(work, 1);
  first.join();
  second.join();
  std::set<std::string> distinct(names[0].begin(), names[0].end());
  distinct.insert(names[1].begin(), names[1].end());
  EXPECT_EQ(names[0].size() + names[1].size(), 2u * kPuts);
  EXPECT_EQ(distinct.size(), 2u * kPuts);
}

// A form read once, copied and put by several threads at once, as a web program does per
// request: every copy writes the page of the original.
TEST(Threads, CopiesOfOneReadTreeArePutInParallel) {
  const FormReadResult form = ReadFormFile(std::string(CORVANE_EXAMPLES_DIR) + "/product.dfm");
  const TComponent& shared = *form.root;
  std::string expected;
  FindComponent<TCVPage>(*CopyComponentTree(shared), "ProductPage").put(expected);
  expected = WithoutMapNumbers(expected);

  constexpr int kThreads = 4;
  constexpr int kCopies = 200;
  int same[kThreads] = {};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kCopies; ++i) {
        std::unique_ptr<TComponent> copy = CopyComponentTree(shared);
        std::string html;
        FindComponent<TCVPage>(*copy, "ProductPage").put(html);
        same[t] += WithoutMapNumbers(html) == expected;
      }
    });
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(same[t], kCopies);
}

// Looking components up by name only reads the tree, though the lookups make an index of the
// names on the way: threads that look up names in one tree that none changes find them all.
TEST(Threads, NamesAreLookedUpInOneTreeInParallel) {
  TForm shared;
  for (int i = 0; i < 200; ++i) shared.New<TComponent>()->SetName("C" + std::to_string(i));
  constexpr int kThreads = 4;
  int wrong[kThreads] = {};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int round = 0; round < 20; ++round)
        for (int i = 0; i < 200; ++i)
          wrong[t] += &FindComponentByName(shared, "c" + std::to_string(i)) != shared.Components(i);
    });
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(wrong[t], 0);
}

} // namespace
} // namespace corvane
