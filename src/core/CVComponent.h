#pragma once
// The root class of every component: put events, the container flag, the grid fields that
// the parent's layout fills, and the placement check.

#include <cstdint>
#include <memory>
#include <string>

#include <corvane/platform/Controls.h>

namespace corvane {

// Handlers of the put events receive the component whose put runs.
using TCVBeforePutEvent = TNotifyEvent;
using TCVAfterPutEvent = TNotifyEvent;

// The messages of the three placement refusals, as exact Latin-1 bytes.
namespace messages {
inline constexpr char kOnlyWebComponents[] = "It\xB4s only possible to place Web-Components here";
inline constexpr char kNonContainer[] = "Cannot place component in a non-container";
inline constexpr char kImagemapsOnImages[] = "Imagemaps can only be put on images";
} // namespace messages

class TCVComponent : public TCustomControl {
public:
  TCVComponent() = default;

  ~TCVComponent() override;

  const TCVBeforePutEvent& OnBeforePut() const noexcept { return Events().before; }
  void SetOnBeforePut(TCVBeforePutEvent handler);
  const TCVAfterPutEvent& OnAfterPut() const noexcept { return Events().after; }
  void SetOnAfterPut(TCVAfterPutEvent handler);
  // The handler names a stored form gives the two events, kept so the form can be written
  // back; empty when none is named. They do not change the handlers.
  const std::string& OnBeforePutName() const noexcept { return Events().beforeName; }
  void SetOnBeforePutName(const std::string& name);
  const std::string& OnAfterPutName() const noexcept { return Events().afterName; }
  void SetOnAfterPutName(const std::string& name);

  void ActivateBeforePutEvent() {
    if (putEvents_ && putEvents_->before) putEvents_->before(this);
  }
  void ActivateAfterPutEvent() {
    if (putEvents_ && putEvents_->after) putEvents_->after(this);
  }

  bool GetContainer() const noexcept { return ControlStyle().Contains(csAcceptsControls); }
  void SetContainer(bool value) noexcept;

  // Grid lines of the component's edges in its parent's last layout; 0 until laid out. The
  // layout writes them before the component's put.
  std::int32_t GridRowStart = 0;
  std::int32_t GridRowEnd = 0;
  std::int32_t GridColStart = 0;
  std::int32_t GridColEnd = 0;
  void SetGridLines(std::int32_t colStart, std::int32_t colEnd, std::int32_t rowStart, std::int32_t rowEnd) noexcept {
    GridColStart = colStart;
    GridColEnd = colEnd;
    GridRowStart = rowStart;
    GridRowEnd = rowEnd;
  }
  std::int32_t CalcRowSpan() const noexcept;
  std::int32_t CalcColSpan() const noexcept;

  // Refuses a foreign control, any placement into a non-container and an image map outside
  // an image, with the three messages above, in that order of tests.
  void validateInsert(TComponent& incoming) override;
  void paint() override {}

  // Class tests for the two classes that lower units must recognise without including them.
  virtual bool IsPage() const noexcept { return false; }
  virtual bool IsImageMap() const noexcept { return false; }

  CORVANE_CLASS_INFO();

private:
  // The handlers and their names, made when the first of them is set: most components have
  // none, and the four take 128 bytes.
  struct PutEvents {
    TCVBeforePutEvent before;
    TCVAfterPutEvent after;
    std::string beforeName;
    std::string afterName;
  };
  const PutEvents& Events() const noexcept;
  PutEvents& MadeEvents();
  std::unique_ptr<PutEvents> putEvents_;
};

} // namespace corvane
