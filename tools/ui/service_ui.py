#!/usr/bin/env python3
"""Writes the templates of the service screens: the cloud rows of the settings screen with their
dialogs, the social and ad buttons, the debug panel, and the scene that shows them together.

All in the look of the other menus: sliced panels, sliced buttons with dark bold labels, white
text on the panels, a dimmed backdrop behind dialogs. Run it after changing a layout:

    tools/ui/service_ui.py            # writes under assets/
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

LABEL = [0.16, 0.09, 0.03, 1]
WHITE = [1, 1, 1, 1]
MUTED = [0.78, 0.83, 0.93, 1]
BACKDROP = [0, 0, 0, 0.7]


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), stretch=False, pivot=(0.5, 0.5)):
    if stretch:
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                "anchoredPosition": [0, 0], "sizeDelta": [0, 0], "pivot": [0.5, 0.5]}
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}


def text_components(key=None, size=40, color=WHITE, align="MiddleCenter", bold=False, literal=""):
    comps = [{"type": "Text", "text": literal, "fontSize": size, "color": color, "alignment": align,
              "raycastTarget": False, "bold": bold}]
    if key:
        comps.append({"type": "LocalizedText", "key": key})
    return comps


def label(name, key, pos, size, font=40, color=WHITE, align="MiddleCenter", bold=False, id=None, literal=""):
    obj = {"name": name, "components": [rect(pos, size)] + text_components(key, font, color, align, bold, literal)}
    if id:
        obj["id"] = id
    return obj


def calls(target, method, argument=""):
    return [{"target": {"ref": target}, "method": method, "argument": argument}]


def button(name, key, pos, size, on_click=None, extra=(), id=None, font=38, sprite="UI/button", label_id=None,
           literal=""):
    btn = {"type": "Button", "pressedSprite": "UI/button_pressed"}
    if on_click:
        btn["onClickCalls"] = on_click
    obj = {"name": name,
           "components": [rect(pos, size), {"type": "Image", "sprite": sprite, "imageType": "Sliced"}, btn]
           + list(extra),
           "children": [{"name": "Label", "components": [rect(stretch=True)]
                         + text_components(key, font, LABEL, "MiddleCenter", True, literal)}]}
    if label_id:
        obj["children"][0]["id"] = label_id
    if id:
        obj["id"] = id
    return obj


def panel(name, pos, size, children, extra=(), id=None, active=None):
    obj = {"name": name, "components": [rect(pos, size), {"type": "Image", "sprite": "UI/panel",
                                                         "imageType": "Sliced"}] + list(extra),
           "children": children}
    if id:
        obj["id"] = id
    if active is not None:
        obj["active"] = active
    return obj


def dialog(name, id, body_children, panel_size, extra=()):
    """A dialog: a dimmed backdrop over the whole canvas and a panel in the middle."""
    return {"name": name, "id": id,
            "components": [rect(size=(0, 0)), {"type": "InputBlocker", "color": BACKDROP}] + list(extra),
            "children": [panel("Panel", (0, 0), panel_size, body_children)]}


# ---- Cloud rows ----------------------------------------------------------------------------------

def confirmation(name, id, question_key, request):
    return dialog(name, id, [
        label("Question", question_key, (0, 90), (760, 200), font=42),
        button("Yes Button", "ui_yes", (-190, -120), (320, 120),
               extra=[{"type": "CloudSyncButton", "request": request, "confirmationDialog": {"ref": id}}]),
        button("No Button", "ui_no", (190, -120), (320, 120), on_click=calls("cloud", "HideConfirmations")),
    ], (880, 480))


def choice_card(name, id, x):
    return panel(name, (x, -110), (400, 560), [
        label("Description", None, (0, 70), (360, 340), font=32, id=id + "-text", literal=""),
        button("Keep Button", "ui_cloud_keep_this", (0, -200), (350, 110), id=id + "-button", font=32),
    ], extra=[{"type": "SaveChoice", "saveSelect": {"ref": id + "-button"}, "saveDescription": {"ref": id + "-text"}}],
        id=id)


def cloud_panel():
    return {
        "name": "Cloud Panel", "id": "cloud",
        "components": [rect((0, 0), (1000, 560)), {"type": "Image", "sprite": "UI/panel", "imageType": "Sliced"},
                       {"type": "CloudSyncController",
                        "cloudButtonContainer": {"ref": "buttons"}, "noNetworkText": {"ref": "no-network"},
                        "googlePlayNotLoggedInText": {"ref": "not-signed-in"},
                        "iCloudNotLoggedInText": {"ref": "icloud-not-signed-in"},
                        "conflictResolutionDialog": {"ref": "conflict"}, "cloudSyncAlert": {"ref": "alert"},
                        "cloudSyncAlertText": {"ref": "alert-text"},
                        "saveConfirmation": {"ref": "save-confirmation"},
                        "loadConfirmation": {"ref": "load-confirmation"}}],
        "children": [
            label("Title", "ui_cloud_title", (0, 200), (900, 90), font=52, bold=True),
            {"name": "Cloud Buttons", "id": "buttons", "components": [rect((0, -40), (900, 300))], "children": [
                button("Save Button", "ui_cloud_save", (0, 70), (640, 120),
                       on_click=calls("cloud", "ShowConfirmation", "save")),
                button("Load Button", "ui_cloud_load", (0, -80), (640, 120),
                       on_click=calls("cloud", "ShowConfirmation", "load")),
            ]},
            label("No Network", "ui_no_network", (0, -40), (900, 200), font=40, color=MUTED, id="no-network"),
            {"name": "Not Signed In", "id": "not-signed-in", "components": [rect((0, -40), (900, 300))], "children": [
                label("Text", "ui_game_services_not_signed_in", (0, 70), (880, 140), font=38, color=MUTED),
                button("Sign In Button", "ui_sign_in", (0, -80), (480, 120), on_click=calls("cloud", "SignIn")),
            ]},
            label("iCloud Not Signed In", "ui_icloud_not_signed_in", (0, -40), (900, 200), font=38, color=MUTED,
                  id="icloud-not-signed-in"),
            confirmation("Save Confirmation", "save-confirmation", "ui_cloud_save_confirm", 0),
            confirmation("Load Confirmation", "load-confirmation", "ui_cloud_load_confirm", 1),
            dialog("Save Conflict Dialog", "conflict", [
                label("Title", "ui_save_conflict_title", (0, 330), (860, 90), font=52, bold=True),
                label("Body", "ui_save_conflict_body", (0, 240), (860, 110), font=34, color=MUTED),
                choice_card("Card A", "card-a", -215),
                choice_card("Card B", "card-b", 215),
            ], (960, 820), extra=[{"type": "SaveConflictDialog", "saveChoiceA": {"ref": "card-a"},
                                   "saveChoiceB": {"ref": "card-b"}}]),
            {"name": "Alert", "id": "alert",
             "components": [rect((0, 360), (960, 150)), {"type": "Image", "sprite": "UI/button_blue",
                                                         "imageType": "Sliced"},
                            {"type": "Button", "onClickCalls": calls("cloud", "HideAlert")}],
             "children": [{"name": "Text", "id": "alert-text", "components": [rect(stretch=True)]
                           + text_components(None, 36, WHITE, "MiddleCenter", True)}]},
        ]}


def write(path, obj):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(obj, f, indent=1, ensure_ascii=False)
        f.write("\n")


def canvas(children):
    return {"name": "Canvas", "components": [
        {"type": "RectTransform"}, {"type": "CanvasScaler", "referenceResolution": [1080, 1920],
                                    "matchWidthOrHeight": 0.5}, {"type": "Canvas", "sortingOrder": 0}],
            "children": children}


def main():
    write("UI/Cloud/CloudPanel.json", cloud_panel())
    write("Scenes/ServicesShowcase.json", {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "orthographicSize": 8, "backgroundColor": [0.09, 0.12, 0.2, 1]}]},
        canvas([
            label("Title", "ui_settings", (0, 820), (1000, 120), font=72, bold=True),
            {"name": "Cloud Row", "components": [rect((0, 420), (1000, 560))],
             "children": [{"template": "UI/Cloud/CloudPanel"}]},
        ]),
    ]})


if __name__ == "__main__":
    sys.exit(main())
