#pragma once

#include <span>
#include <string_view>

#include "common/cam_set_control_ids.h"
#include "common/dialog_units.h"

namespace halvo {

enum class CamSetControlKind {
  Label,
  GroupBox,
  DropDownList,
  DropDownCombo,  // a drop-down list with an edit field
  RadioButton,
  CheckBox,
  NumberEdit,  // digits only
  UpperCaseEdit,
  Spin,  // steps its buddy edit by 1
  PushButton,
  DefaultPushButton,
};

struct CamSetControlTemplate {
  CamSetControlId id;
  CamSetControlKind kind;
  TemplateRect units;  // a drop-down's height includes its dropped list
  std::u16string_view text;
  bool visible = true;
  bool enabled = true;
};

// The camera-settings dialog: its size in dialog units and its controls in tab order.
inline constexpr TemplateRect kCamSetDialogUnits{0, 0, 346, 234};
inline constexpr std::u16string_view kCamSetTemplateTitle = u"Camera Setting";
std::span<const CamSetControlTemplate> CamSetControls();

// The entries a list carries in the template, before any rule fills it.
std::span<const std::u16string_view> CamSetTemplateEntries(CamSetControlId list);

// The edit a spin steps, and the spin of an edit; the id itself when there is none.
CamSetControlId SpinBuddy(CamSetControlId spin);
CamSetControlId SpinOf(CamSetControlId edit);

// Width in dialog units a control's text may take: up to the next control to its right on
// its rows (frames do not count), or the dialog's edge, less a small gap.
int RoomToTheRight(CamSetControlId id);

// The radio buttons that exclude each other, the clicked one included.
std::span<const CamSetControlId> RadioGroupOf(CamSetControlId radio);

}  // namespace halvo
