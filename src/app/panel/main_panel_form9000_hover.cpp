// Hover feedback of the main panel. A move over a clickable control lights it; nothing notices the mouse
// leaving a control, so every move over the panel's background puts all highlights back at once. The
// highlights live in the controls' own display properties, except the period selectors', whose colour
// the panel draws from the period and the set of lit selectors.

#include "app/panel/main_panel_form9000.h"
#include "app/panel/panel_colours.h"
#include "app/panel/panel_label.h"

namespace lanhe {

namespace colours = panel_colours;

void Form9000::connectHover() {
    const auto onMove = [this](PanelLabel* label, void (Form9000::*handler)()) {
        connect(label, &PanelLabel::mouseMoved, this, handler);
    };
    onMove(Label2, &Form9000::Label2_MouseMove);
    onMove(Label7, &Form9000::Label7_MouseMove);
    onMove(Label6, &Form9000::Label6_MouseMove);
    onMove(Label8, &Form9000::Label8_MouseMove);
    onMove(Label3, &Form9000::Label3_MouseMove);
    onMove(Label54, &Form9000::Label54_MouseMove);

    for (const QString& selector : selectorLabels()) {
        connect(panelLabel(selector), &PanelLabel::mouseMoved, this,
                [this, selector] { selectorHover(selector); });
    }
    onMove(Label65, &Form9000::Label65_MouseMove);
    onMove(Label66, &Form9000::Label66_MouseMove);

    for (PanelLabel* menu :
         {Label5, Label41, Label42, Label53, Label58, Label71, Label75, Label77, Label80, Label81, Label82}) {
        connect(menu, &PanelLabel::mouseMoved, this, [this, menu] { menuLabelHover(menu); });
    }
    for (PanelLabel* link : {Label1, Label59, Label4, Label9, Label10, Label11, Label49, Label50, Label52}) {
        connect(link, &PanelLabel::mouseMoved, this, [this, link] { textLinkHover(link); });
    }
    for (PanelLabel* box : {Label60, Label62, Label63, Label78}) {
        connect(box, &PanelLabel::mouseMoved, this, [this, box] { linkBoxHover(box); });
    }
    onMove(Label74, &Form9000::Label74_MouseMove);
    onMove(Label70, &Form9000::Label70_MouseMove);
    onMove(Image3, &Form9000::Image3_MouseMove);
}

// A transparent tab label lights up; the active tab's opaque label stays as it is.
void Form9000::tabLabelHover(PanelLabel* label) {
    if (label->isOpaque())
        return;
    label->setOpaque(true);
    label->setBackColor(colours::HoverColour);
}

void Form9000::menuLabelHover(PanelLabel* label) {
    label->setBold(true);
}

void Form9000::textLinkHover(PanelLabel* label) {
    label->setForeColor(colours::Blue);
    label->setBold(true);
}

void Form9000::linkBoxHover(PanelLabel* label) {
    label->setBackColor(colours::HoverColour);
}

void Form9000::Label74_MouseMove() {
    Label74->setForeColor(colours::Blue);
}

// The books tab's help link names itself only while the books tab shows.
void Form9000::Label70_MouseMove() {
    if (Label1->isVisibleTo(this))
        Label70->setText(QStringLiteral("帮 助"));
}

void Form9000::Image3_MouseMove() {
    Image3->setPixmap(Image5->pixmap());
}

void Form9000::Form_MouseMove() {
    for (const TabLabelLayout& labelLayout : tabLabels()) {
        PanelLabel* label = panelLabel(labelLayout.name);
        if (label->backColor() != colours::HoverColour)
            continue;
        if (label == Label6 || label == Label8)
            label->setBackColor(colours::ButtonFace);
        label->setOpaque(false);
    }

    for (PanelLabel* menu :
         {Label5, Label80, Label41, Label81, Label42, Label82, Label53, Label58, Label71, Label77, Label78}) {
        menu->setBold(false);
    }
    Label74->setForeColor(colours::LightBlue);
    Label60->setBackColor(colours::Green);
    Label62->setBackColor(colours::Green);
    Label63->setBackColor(colours::Orange);
    Label78->setBackColor(colours::Orange);

    for (PanelLabel* link : {Label49, Label50, Label52, Label59, Label1}) {
        link->setBold(false);
        link->setForeColor(colours::Black);
    }
    Label70->setText({});
    for (PanelLabel* link : {Label4, Label9, Label10, Label11}) {
        link->setBold(false);
        link->setForeColor(colours::Black);
    }

    litSelectors_.clear();
    paintPeriodSelectors();

    for (PanelLabel* paging : {Label65, Label66}) {
        paging->setOpaque(false);
        paging->setText({});
    }
    Image3->setPixmap(Image4->pixmap());
    Label75->setBold(false);
}

}  // namespace lanhe
