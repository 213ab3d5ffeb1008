/*
 * Sets up the host window and describes its class for creation by name.
 */
#include <corvane/platform/Form.h>

namespace corvane {

TForm::TForm() {
  ControlStyle().Include(csAcceptsControls);
  SetBounds(0, 0, 640, 480);
}

const ClassInfo& TForm::StaticClassInfo() {
  // Built once, on the first call, so its address can identify the class.
  static const ClassInfo info{"TForm", &TCustomControl::StaticClassInfo(), {},
                              []() -> std::unique_ptr<TComponent> { return std::make_unique<TForm>(); }};
  return info;
}

} // namespace corvane
