#pragma once
// Reads a stored form: one `object` block per component, nested as the components are
// nested, with one line per published property:
//
//   object MainWindow: TForm
//     Width = 800
//     object Page1: TCVPage
//       PageTitle = 'Caf'#233' menu'
//       OnBeforePut = Page1BeforePut
//     end
//   end
//
// Each object is created by its class name from the class registry (TForm, the host window,
// is always known), owned by the root and placed into the enclosing object, which runs that
// object's placement check. Properties are applied in the order written, through the same
// writers that code uses. Any error stops the reading and builds no tree.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <corvane/platform/Component.h>
#include <corvane/platform/Controls.h>
#include <corvane/platform/FormError.h>

namespace corvane {

// Objects (and collection items) nest at most this deep; the root is level 1.
inline constexpr int kMaxFormNesting = kMaxNesting;

// Gives the function that a handler name stands for, or an empty function when the host
// program binds nothing to it.
using HandlerBinder = std::function<TNotifyEvent(std::string_view handlerName)>;

struct FormReadOptions {
  // The name that messages give the form, usually its file name.
  std::string fileName = "form";
  // Binds the handler names of event properties; without it no name is bound. An unbound
  // name is a warning: the event stays unassigned and the name is kept for writing back.
  HandlerBinder bindHandler;
};

// Where a component's block starts in the form: the place of its keyword "object".
struct FormObjectPlace {
  const TComponent* component;
  FormPosition position;
};

struct FormReadResult {
  std::unique_ptr<TComponent> root;
  std::vector<FormWarning> warnings;
  // Every component's block, in the order read, so that a message about a component of the
  // tree can name its line without reading the form again.
  std::vector<FormObjectPlace> places;
};

// Builds the tree that `source` describes; raises EFormError for the first error.
FormReadResult ReadForm(std::string_view source, const FormReadOptions& options = {});

// Whether a component name is taken, compared without regard to case.
using NameTaken = std::function<bool(std::string_view name)>;

struct FormFragmentOptions : FormReadOptions {
  // Gives a new name for a component whose name is taken (by the owner, a component it owns,
  // or one read before it); `taken` answers for every name so far. Without it a taken name
  // is an error. The name it gives must be a free identifier.
  std::function<std::string(std::string_view name, const ClassInfo& componentClass, const NameTaken& taken)>
      renameTaken;
};

struct FormFragmentResult {
  // The components of the fragment's own `object` blocks, in order; what they hold is
  // placed inside them.
  std::vector<TComponent*> components;
  std::vector<FormWarning> warnings;
};

// Reads a fragment of a stored form, one or more `object` blocks as WriteForm writes a
// component that is not a root, into the tree of `owner`: every component it describes is
// owned by `owner`, and the fragment's own components are placed into `parent` (through its
// placement check) at `index` among its children, in the order written. Raises EListError for
// an index outside 0 to parent.ControlCount() and EFormError for the first error of the text;
// either way nothing is changed.
FormFragmentResult ReadFormFragment(std::string_view source, TComponent& owner, TWinControl& parent, int index,
                                    const FormFragmentOptions& options = {});

// Where ReadFormFragments reads one fragment to: its text, the parent of its components and
// their index there.
struct FormFragmentPlace {
  std::string_view source;
  TWinControl* parent = nullptr;
  int index = 0;
};

// Reads several fragments into the tree of `owner`, each as ReadFormFragment would, in their
// order: a place's index counts the children its parent has once the fragments before it are
// placed, and the names each one reads are taken for the ones after it. The owner's names are
// learnt once, so fragments into many parents of a large form cost its size once, not once
// for each. On an error nothing is changed.
std::vector<FormFragmentResult> ReadFormFragments(std::span<const FormFragmentPlace> places, TComponent& owner,
                                                  const FormFragmentOptions& options = {});

} // namespace corvane
