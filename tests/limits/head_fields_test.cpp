// The head fields of the limit-line and the component editor: what showing, activating and
// switching leave stored, and what Enter in a head box stores.
#include <QComboBox>
#include <QLineEdit>

#include "limits/limit_editor.h"
#include "limits/los_editor.h"
#include "window_fixture.h"

namespace {

// The two editors, each with two definitions of the seed data; the first is radiated (limit
// line) or an antenna (component), so that its distance box takes entries.
struct EditorKind {
  const char* window;
  const char* head;
  const char* name;
  const char* first;
  const char* other;
};
const EditorKind kEditors[] = {
    {"Limitdef", "LimitHead", "limitname", "CISPR 32 B radiated QP 10 m", "CISPR 32 B conducted AV"},
    {"losdef", "losHead", "losname", "Biconical/log-periodic antenna", "Cable 10 m"},
};

class HeadFieldsTest : public LimitWindowTest {
 protected:
  QVariant Head(const EditorKind& k, const char* field) {
    return Query(QStringLiteral("select %1 from %2 where %3 = ?")
                     .arg(QLatin1String(field), QLatin1String(k.head), QLatin1String(k.name)),
                 {QString::fromUtf8(k.first)});
  }
};

}  // namespace

// Date and time texts longer than the boxes take (written by another program) are shown cut,
// and stay stored whole: showing, activating, switching and closing write nothing.
TEST_F(HeadFieldsTest, LongDateAndTimeTextsStayAsStored) {
  const QString date = QStringLiteral("1.2.2027, measured in the chamber ") + QString(40, u'd');
  const QString time = QString(70, u't');
  for (const EditorKind& k : kEditors) {
    SCOPED_TRACE(k.window);
    Sql(QStringLiteral("update %1 set dat = ?, tim = ? where %2 = ?").arg(QLatin1String(k.head), QLatin1String(k.name)),
        {date, time, QString::fromUtf8(k.first)});
    DefinitionEditor& e = Open<DefinitionEditor>(k.window);
    Choose(e.DBCombo1, QString::fromUtf8(k.first));
    EXPECT_EQ(e.Text5->text(), date.left(50));
    EXPECT_EQ(e.Text6->text(), time.left(50));
    e.Form_Deactivate();
    e.Form_Activate();
    Choose(e.DBCombo1, QString::fromUtf8(k.other));
    Choose(e.DBCombo1, QString::fromUtf8(k.first));
    e.close();
    EXPECT_EQ(Head(k, "dat").toString(), date);
    EXPECT_EQ(Head(k, "tim").toString(), time);
  }
}

// Enter in the distance box stores the distance at once, as Enter in the other head boxes does.
TEST_F(HeadFieldsTest, EnterInTheDistanceBoxStoresIt) {
  for (const EditorKind& k : kEditors) {
    SCOPED_TRACE(k.window);
    DefinitionEditor& e = Open<DefinitionEditor>(k.window);
    Choose(e.DBCombo1, QString::fromUtf8(k.first));
    ASSERT_TRUE(e.Text3->isEnabled());
    e.Text3->clear();
    Type(e.Text3, QStringLiteral("5,5"));
    PressEnter(e.Text3);
    EXPECT_FLOAT_EQ(Head(k, "Distance").toFloat(), 5.5f);
    EXPECT_EQ(e.Text3->text(), QStringLiteral("5.5"));
  }
}
