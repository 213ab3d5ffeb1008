#pragma once
// A form's submission taken back into its controls, so that the page written after a post
// shows what the user sent:
//
//   TCVForm& order = FindComponent<TCVForm>(*page, "Order");
//   SubmissionReport report = ApplySubmission(order, {request.params.begin(), request.params.end()});
//
// Each control whose FieldName was sent takes its value (TCVCustomInputComponent::
// TakeSubmission): a text field or text area its text, a check box or radio button whether
// its Value came back (for radio buttons, as the first value of their name: a browser sends
// one), a drop-down list or list box the option whose value came back. Controls
// sharing a name take the values of that name in turn, in the order they stand in the tree.
// Every value is text, never markup: it is escaped on its way in, so '<b>' shows as typed and
// cannot change the page.
//
// Browsers send a form in the charset of its page. A page written as the components write it,
// in Windows-1252, sends each character the code page lacks as a decimal reference ('&#8377;'
// for the rupee sign); those are kept as references, so the character shows again, while
// a reference of a character the code page has (which a browser sends as its byte, so the user
// typed it) is text like any other. A page converted to UTF-8 and sent so sends UTF-8.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <corvane/core/CVCustomInputComponent.h>

namespace corvane {

// The charset a form was sent in: that of the page that held it.
enum class SubmissionEncoding { Windows1252, Utf8 };

// Name and value pairs in the order sent, as an HTTP library decodes a form's body or query.
using SubmittedFields = std::vector<std::pair<std::string, std::string>>;

struct SubmissionReport {
  // Names sent that no control inside the form carries as its FieldName and that are no
  // hidden field of a form in it, each once, in the order first sent. An image button sends
  // 'x' and 'y', which are reported here.
  std::vector<std::string> unknownNames;
  // Text fields, text areas, drop-down lists and list boxes that got no value: none was sent
  // under their name, or none that names one of their options. Check boxes and radio buttons
  // are never here: one that is off sends nothing.
  std::vector<TCVCustomInputComponent*> withoutValue;
  // Pairs whose name a control carries but whose value no control took: a value that names
  // no option or check value, a second value for a single field, a list box's further choices.
  SubmittedFields unused;
};

// Sets every control inside `form` (itself included) from `fields`; controls without a
// FieldName are left alone, as a browser sends nothing for them. Hidden fields keep their
// values.
SubmissionReport ApplySubmission(TComponent& form, const SubmittedFields& fields,
                                 SubmissionEncoding encoding = SubmissionEncoding::Windows1252);

// A value as sent, in `encoding`, as the components' HTML text: what ApplySubmission stores,
// and what a host writes when it shows a value that was sent. In Windows-1252 'a<b &#8377;'
// gives 'a&lt;b &#8377;' and '&#233;' gives '&amp;#233;'; in UTF-8 it is Utf8ToHtml.
std::string SubmittedToHtml(std::string_view value, SubmissionEncoding encoding);

} // namespace corvane
