#pragma once
// The host window: the root of a stored form. It is not a web component and accepts any
// control.

#include <corvane/platform/Controls.h>

namespace corvane {

class TForm : public TCustomControl {
public:
  TForm();

  CORVANE_CLASS_INFO();
};

} // namespace corvane
