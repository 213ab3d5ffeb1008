/*
 * Tests the rules for moving a control into a new parent. A table crosses four kinds of receiver
 * with three kinds of incoming control and gives the refusal expected, if there is one. The
 * control first gets a form as its home, so that a refused move has a parent to fall back on and
 * the counts on both sides can be checked. Two smaller tests cover the container flag with the
 * grid spans, and parents that would form a loop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <corvane/platform/Exception.h>
#include <corvane/platform/Form.h>
#include "test_components.h"

namespace corvane {
namespace {

using testing::Button;
using testing::Container;
using testing::ImageMap;

enum class Receiver { Container, NonContainer, ImageMap, HostForm };
enum class Incoming { Foreign, WebComponent, ImageMap };

std::unique_ptr<TWinControl> MakeReceiver(Receiver r) {
  switch (r) {
  case Receiver::Container: return std::make_unique<Container>();
  case Receiver::NonContainer: return std::make_unique<TCVVisibleComponent>();
  case Receiver::ImageMap: return std::make_unique<ImageMap>();
  case Receiver::HostForm: return std::make_unique<TForm>();
  }
  return nullptr;
}

std::unique_ptr<TControl> MakeIncoming(Incoming i) {
  switch (i) {
  case Incoming::Foreign: return std::make_unique<Button>();
  case Incoming::WebComponent: return std::make_unique<TCVVisibleComponent>();
  case Incoming::ImageMap: return std::make_unique<ImageMap>();
  }
  return nullptr;
}

TEST(Placement, RefusesByClassThenContainerThenImageMap) {
  // The hex escape ends at the s, which is no hex digit, so the text holds the single byte B4
  // there; the message is compared byte for byte.
  const std::string onlyWeb = "It\xB4s only possible to place Web-Components here";
  const std::string nonContainer = "Cannot place component in a non-container";
  const std::string imagemaps = "Imagemaps can only be put on images";
  struct Case {
    Receiver receiver;
    Incoming incoming;
    std::string refusal; // empty: accepted
  };
  // The rows fix which refusal wins when several apply: a foreign control in a non-container gets
  // the class message, an image map in a non-container gets the container message, and only a
  // container gets as far as the image map message. The form takes all three.
  const Case cases[] = {
      {Receiver::Container, Incoming::Foreign, onlyWeb},
      {Receiver::Container, Incoming::WebComponent, ""},
      {Receiver::Container, Incoming::ImageMap, imagemaps},
      {Receiver::NonContainer, Incoming::Foreign, onlyWeb},
      {Receiver::NonContainer, Incoming::WebComponent, nonContainer},
      {Receiver::NonContainer, Incoming::ImageMap, nonContainer},
      {Receiver::ImageMap, Incoming::Foreign, onlyWeb},
      {Receiver::ImageMap, Incoming::WebComponent, nonContainer},
      {Receiver::ImageMap, Incoming::ImageMap, nonContainer},
      {Receiver::HostForm, Incoming::Foreign, ""},
      {Receiver::HostForm, Incoming::WebComponent, ""},
      {Receiver::HostForm, Incoming::ImageMap, ""},
  };
  for (const Case& c : cases) {
    // The trace is receiver times ten plus incoming: 21 is a web component put into an image map.
    SCOPED_TRACE(static_cast<int>(c.receiver) * 10 + static_cast<int>(c.incoming));
    TForm home;
    auto receiver = MakeReceiver(c.receiver);
    auto incoming = MakeIncoming(c.incoming);
    incoming->SetParent(&home);
    if (c.refusal.empty()) {
      incoming->SetParent(receiver.get());
      EXPECT_EQ(incoming->Parent(), receiver.get());
      EXPECT_EQ(receiver->ControlCount(), 1);
      EXPECT_EQ(home.ControlCount(), 0);
      continue;
    }
    try {
      incoming->SetParent(receiver.get());
      // Records the failure without leaving the test, so the checks on both parents still run.
      ADD_FAILURE() << "placement was accepted";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.refusal);
    }
    // A refusal leaves the control where it was and the receiver unchanged.
    EXPECT_EQ(incoming->Parent(), &home);
    EXPECT_EQ(home.ControlCount(), 1);
    EXPECT_EQ(receiver->ControlCount(), 0);
  }
}

TEST(Placement, ContainerFlagAndSpans) {
  TCVVisibleComponent c;
  EXPECT_FALSE(c.GetContainer());
  c.SetContainer(false);
  EXPECT_FALSE(c.GetContainer());
  c.SetContainer(true);
  EXPECT_TRUE(c.GetContainer());
  EXPECT_TRUE(c.ControlStyle().Contains(csAcceptsControls));
  EXPECT_EQ(c.CalcRowSpan(), 0);
  EXPECT_EQ(c.CalcColSpan(), 0);
  c.GridColStart = 2;
  c.GridColEnd = 5;
  c.GridRowStart = 1;
  c.GridRowEnd = 2;
  // Spans are end minus start: columns 5 - 2 = 3, rows 2 - 1 = 1.
  EXPECT_EQ(c.CalcColSpan(), 3);
  EXPECT_EQ(c.CalcRowSpan(), 1);
}

TEST(Placement, ControlCannotContainItself) {
  Container outer;
  Container inner;
  inner.SetParent(&outer);
  // inner already sits in outer, so this move would close a loop.
  EXPECT_THROW(outer.SetParent(&inner), Exception);
  EXPECT_THROW(outer.SetParent(&outer), Exception);
  EXPECT_EQ(outer.Parent(), nullptr);
}

} // namespace
} // namespace corvane
