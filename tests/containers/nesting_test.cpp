#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <corvane/containers/CVPage.h>
#include <corvane/containers/CVPanel.h>
#include <corvane/platform/ClassRegistry.h>
#include <corvane/platform/FormReader.h>
#include <corvane/platform/FormWriter.h>
#include "small_stack.h"

namespace corvane {
namespace {

// A page holding panels inside panels, `levels` containers in all.
std::string ChainForm(int levels) {
  std::string text = "object Page: TCVPage\n";
  for (int i = 1; i < levels; ++i) text += "object P" + std::to_string(i) + ": TCVPanel\n";
  for (int i = 0; i < levels; ++i) text += "end\n";
  return text;
}

// The reader, the writer and the layout stop at one depth, and a tree at that depth is read,
// written and put on a thread with 1 MB of stack, where a deeper limit would crash first.
TEST(Nesting, ATreeAtTheLimitFitsOneMegabyteOfStackAndOneLevelMoreIsRefused) {
  RegisterClass(TCVPage::StaticClassInfo());
  RegisterClass(TCVPanel::StaticClassInfo());
  testing::OnStackOf(1 << 20, [] {
    FormReadResult read = ReadForm(ChainForm(kMaxNesting));
    auto& page = dynamic_cast<TCVPage&>(*read.root);
    std::string html;
    page.put(html);
    EXPECT_EQ(html.substr(0, 9), "<!DOCTYPE");
    EXPECT_EQ(WriteForm(page), WriteForm(*ReadForm(WriteForm(page)).root));

    EXPECT_THROW(ReadForm(ChainForm(kMaxNesting + 1)), EFormError);

    TWinControl* deepest = &page;
    while (deepest->ControlCount() > 0) deepest = static_cast<TWinControl*>(deepest->Controls(0));
    page.New<TCVPanel>()->SetParent(deepest);
    html = "kept";
    try {
      page.put(html);
      ADD_FAILURE() << "expected a refusal";
    } catch (const std::length_error& e) {
      EXPECT_EQ(std::string(e.what()), "Containers are nested more than " + std::to_string(kMaxNesting) + " deep");
    }
    EXPECT_EQ(html, "kept");
    EXPECT_THROW(WriteForm(page), EFormWriteError);
  });
}

} // namespace
} // namespace corvane
