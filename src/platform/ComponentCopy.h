#pragma once
// Deep copies of component trees, so that a host program reads each form once and puts a
// fresh copy for every request:
//
//   FormReadResult form = ReadForm(text);                    // once, at start-up
//   std::unique_ptr<TComponent> page = CopyComponentTree(*form.root);   // per request
//
// A copy is the tree that reading WriteForm(root) back would build, made without the text:
// each control placed inside `root`, in the same order, created by its class and given its
// name, placed, and then given every published property through the same writers as the
// reader uses (those the writer leaves out at their default are left at the new object's).
// The copy's root owns every copied component. It also copies what a host sets in code and
// no form holds (TComponent::CopyUnpublished): bound event handlers, a template's displayed
// component, a container's output profile, a table's added rows. The source is only read, so
// several threads may copy one tree at the same time as long as none changes it.

#include <memory>
#include <utility>
#include <vector>

#include <corvane/platform/Component.h>

namespace corvane {

// Which component of a copy stands for which of the original.
class ComponentCopies {
public:
  // The copy of `original`; null when it lies outside the copied tree.
  TComponent* Find(const TComponent* original) const noexcept;

private:
  friend std::unique_ptr<TComponent> CopyComponentTree(const TComponent& root);
  std::vector<std::pair<const TComponent*, TComponent*>> pairs_; // sorted by original
};

// The copy of `root` and the controls placed inside it. Raises EConvertError for a component
// whose class cannot be created by name (it has no create function), and lets through what a
// writer raises; either way nothing is left of the copy.
std::unique_ptr<TComponent> CopyComponentTree(const TComponent& root);

} // namespace corvane
