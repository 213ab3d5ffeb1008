/*
 * Groups the sent pairs by name, escaping each value on the way in, then offers each group to the
 * controls of that name in tree order. Controls sharing a name work on one group, so the marks
 * left on its values show afterwards which were taken. The report is filled last from those marks,
 * because a value counts as unused only once every control has had its turn.
 */
#include <corvane/runtime/Submission.h>

#include <map>
#include <set>

#include <corvane/containers/CVForm.h>
#include <corvane/markup/CVMiscTools.h>
#include <corvane/platform/TextEncoding.h>

namespace corvane {

namespace {

// The length of a decimal reference "&#N;" at the start of `text` that a browser writes for
// a character outside Windows-1252, or 0.
std::size_t BrowserReferenceLength(std::string_view text) {
  if (text.size() < 4 || text[0] != '&' || text[1] != '#') return 0;
  std::size_t end = 2;
  std::uint32_t code = 0;
  // Seven digits are enough for 1114111, the highest code point, and cannot overflow 32 bits. An
  // eighth digit stands where ';' must be, so the text is no reference.
  while (end < text.size() && end < 2 + 7 && text[end] >= '0' && text[end] <= '9')
    code = code * 10 + static_cast<std::uint32_t>(text[end++] - '0');
  if (end == 2 || end >= text.size() || text[end] != ';') return 0;
  const bool character = code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
  // '&#8377;' has no Windows-1252 byte and gives 7; '&#233;' has one and gives 0, so its '&' is
  // escaped later.
  return character && Cp1252ByteOf(static_cast<char32_t>(code)) < 0 ? end + 1 : 0;
}

// The controls inside `root`, itself included, in tree order, and the names of the hidden
// fields of the forms among them.
void Collect(TComponent& root, std::vector<TCVCustomInputComponent*>& controls, std::set<std::string>& hidden) {
  std::vector<TComponent*> pending{&root};
  while (!pending.empty()) {
    TComponent* c = pending.back();
    pending.pop_back();
    if (auto* control = dynamic_cast<TCVCustomInputComponent*>(c)) controls.push_back(control);
    if (auto* form = dynamic_cast<TCVForm*>(c)) {
      for (const std::string& line : form->GetHiddenField()) {
        // The first '=' ends the name: 'x=1=2' gives 'x'.
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) hidden.insert(line.substr(0, equals));
      }
    }
    if (auto* parent = dynamic_cast<TWinControl*>(c)) {
      const auto& children = parent->ControlList();
      // Pushed in reverse so that the first child is popped first, which keeps tree order.
      pending.insert(pending.end(), children.rbegin(), children.rend());
    }
  }
}

} // namespace

std::string SubmittedToHtml(std::string_view value, SubmissionEncoding encoding) {
  if (encoding == SubmissionEncoding::Utf8) return Utf8ToHtml(value);
  std::string html;
  html.reserve(value.size());
  std::size_t plain = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '&') continue;
    const std::size_t reference = BrowserReferenceLength(value.substr(i));
    if (reference == 0) continue;
    AppendEscapedHtml(html, value.substr(plain, i - plain));
    html.append(value.substr(i, reference));
    // The loop's own increment steps past the ';'. In 'a<b &#8377;' the reference starts at 4, i
    // becomes 10 and plain 11, leaving an empty tail.
    i += reference - 1;
    plain = i + 1;
  }
  AppendEscapedHtml(html, value.substr(plain));
  return html;
}

SubmissionReport ApplySubmission(TComponent& form, const SubmittedFields& fields, SubmissionEncoding encoding) {
  std::map<std::string, TSubmittedValues> sent;
  std::vector<std::string> order; // the names in the order first sent
  for (const auto& [name, value] : fields) {
    auto [it, added] = sent.try_emplace(name);
    if (added) order.push_back(name);
    it->second.Add(value, SubmittedToHtml(value, encoding));
  }

  std::vector<TCVCustomInputComponent*> controls;
  std::set<std::string> hidden;
  Collect(form, controls, hidden);

  SubmissionReport report;
  std::set<std::string> named; // the FieldNames of the controls
  for (TCVCustomInputComponent* control : controls) {
    const std::string& name = control->FieldName();
    if (name.empty()) continue;
    named.insert(name);
    auto it = sent.find(name);
    TSubmittedValues none;
    // Called even when nothing was sent, because a check box that is off is known only by its
    // missing name.
    if (!control->TakeSubmission(it != sent.end() ? it->second : none)) report.withoutValue.push_back(control);
  }
  for (const std::string& name : order) {
    if (!named.count(name)) {
      if (!hidden.count(name)) report.unknownNames.push_back(name);
      continue;
    }
    for (const TSubmittedValues::Value& value : sent[name].Values())
      if (!value.taken) report.unused.emplace_back(name, value.sent);
  }
  return report;
}

} // namespace corvane
