/*
 * Reads one form before and after the component classes are registered and compares the error
 * text. The order matters: the long message is given only while nothing is registered.
 */
#include <gtest/gtest.h>

#include <corvane/platform/FormReader.h>
#include <corvane/runtime/FormFile.h>

namespace corvane {
namespace {

// Reading text before anything registered the classes: the message says what to call.
TEST(UnknownClass, SaysHowToRegisterTheClassesWhileNoneAreRegistered) {
  // TForm is accepted without registration, so the error names the inner class.
  const char* form = "object W: TForm\n  object P: TCVPage\n  end\nend\n";
  try {
    ReadForm(form);
    ADD_FAILURE() << "read";
  } catch (const EFormError& e) {
    EXPECT_EQ(e.Reason(), "unknown class 'TCVPage'; no component classes are registered: call "
                          "corvane::RegisterComponentClasses() first, or read with corvane::ReadFormFile");
  }
  // From here on an unknown class gets the short message.
  RegisterComponentClasses();
  EXPECT_NO_THROW(ReadForm(form));
  try {
    ReadForm("object W: TForm\n  object P: TCVPages\n  end\nend\n");
    ADD_FAILURE() << "read";
  } catch (const EFormError& e) {
    EXPECT_EQ(e.Reason(), "unknown class 'TCVPages'");
  }
}

} // namespace
} // namespace corvane
