/*
 * Lets the user narrow a list of items by code or name and confirm one of them. Each change of
 * Text2 reruns fillList, which rebuilds List1 and shown_ together; Command1_Click then uses the
 * selected row to look up shown_ and stores the result in chosen_. auxItemPickerOver wraps the
 * dialog in a function that returns this choice or throws when there is none.
 */
#include "ledgers/windows/aux_item_picker_form9410.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/ui/units.h"

namespace lanhe {

Form9410::Form9410(std::vector<ledgers::AuxItemChoice> choices, QWidget* parent)
    : QDialog(parent), choices_(std::move(choices)) {
    setObjectName(QStringLiteral("Form9410"));
    setWindowTitle(QStringLiteral("请选择辅助核算项目明细"));
    setFixedSize(ui::twipsSize(8565, 7440));

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(ui::twipsRect(720, 720, 5535, 6150));
    Command1 = new QPushButton(QStringLiteral("确  定"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(ui::twipsRect(6840, 960, 1335, 400));
    Label1 = new QLabel(QStringLiteral("   查  找"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(ui::twipsRect(6840, 1920, 1335, 300));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(ui::twipsRect(6840, 2400, 1335, 500));
    Text1->setReadOnly(true);
    Text1->setFocusPolicy(Qt::NoFocus);
    // Text1 takes no input itself: it forms the border around the smaller, frameless Text2 laid
    // over it, and eventFilter turns a click on it into focus for Text2.
    Text1->installEventFilter(this);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(ui::twipsRect(6900, 2500, 1215, 300));
    Text2->setFrame(false);
    Label2 = new QLabel(QStringLiteral("     ≡≡≡"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(ui::twipsRect(6840, 4920, 1335, 300));

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { Command1_Click(); });
    connect(Text2, &QLineEdit::textChanged, this, [this] { Text2_Change(); });
    connect(Text2, &QLineEdit::returnPressed, this, [this] { Text2_KeyDown(Qt::Key_Return); });
    fillList();
}

Form9410::~Form9410() = default;

void Form9410::fillList() {
    const QString text = Text2->text();
    List1->clear();
    shown_.clear();
    // An empty search text is contained in every string, so the constructor's call lists all
    // choices. The match is case-sensitive.
    for (const ledgers::AuxItemChoice& choice : choices_) {
        if (!choice.code.contains(text) && !choice.name.contains(text))
            continue;
        // These pointers stay valid because choices_ is not changed after construction. One is
        // pushed for each row added, so row n of List1 is shown_[n].
        shown_.push_back(&choice);
        List1->addItem(choice.entryText());
    }
}

void Form9410::Text2_Change() {
    fillList();
}

void Form9410::Command1_Click() {
    // currentRow() is -1 when no row is current, for example when the search matches nothing.
    const int row = List1->currentRow();
    if (row < 0 || row >= static_cast<int>(shown_.size()))
        return;
    const ledgers::AuxItemChoice& choice = *shown_[static_cast<std::size_t>(row)];
    // Code "01" with name "Sales" is stored as "01" and "01 Sales".
    chosen_ = workbook::AuxItemSelection{choice.code, choice.code + QLatin1Char(' ') + choice.name};
    accept();
}

void Form9410::Text2_KeyDown(int qtKey) {
    // Return takes the first match, whichever row was selected before; with no match the dialog
    // stays open.
    if ((qtKey != Qt::Key_Return && qtKey != Qt::Key_Enter) || List1->count() == 0)
        return;
    List1->setCurrentRow(0);
    Command1_Click();
}

void Form9410::Text1_Click() {
    Text2->setFocus();
}

bool Form9410::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 && event->type() == QEvent::MouseButtonRelease) {
        Text1_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

ledgers::AuxItemPicker auxItemPickerOver(QWidget* parent) {
    // The parent is captured as a plain pointer, so that widget has to outlive the returned
    // function.
    return [parent](const std::vector<ledgers::AuxItemChoice>& choices,
                    int /*itemClass*/) -> std::optional<workbook::AuxItemSelection> {
        Form9410 picker(choices, parent);
        picker.exec();
        if (!picker.chosenItem())
            throw AuxItemPickCancelled{};
        // The choice is copied into the return value before picker is destroyed.
        return picker.chosenItem();
    };
}

}  // namespace lanhe
