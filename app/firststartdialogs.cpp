// The application manager's forms about the program itself: the first-start wizard, the
// changelog shown after an update and the information page. Each call builds a new form
// (child of the manager, its fields children of the form) that lives until its closing
// handler deletes it later; texts are copied from the translator when the form is built.

#include <QColor>
#include <QPointer>

#include "app/appconstants.h"
#include "app/appmanager.h"
#include "app/menuinfoitemlist.h"
#include "app/settingsfieldbuilder.h"
#include "app/userguide.h"
#include "genericonlinemap/utils.h"
#include "settings/globalsettings.h"
#include "ui/buttonfield.h"
#include "ui/checkboxfield.h"
#include "ui/colorfield.h"
#include "ui/comboboxfield.h"
#include "ui/genericfieldlist.h"
#include "ui/headerfootertextfield.h"
#include "ui/infotextfield.h"
#include "ui/translator.h"

// The changelog is compiled into this static library; registering it where it is read links
// it into every program that reads it.
static void initChangelogResource()
{
    Q_INIT_RESOURCE(changelog);
}

namespace {

const QString CHANGELOG_MARKER = QStringLiteral("##---##");
const QString COPYRIGHT = QStringLiteral("Copyright \u00a9 2026 The Vordanthis developers");

using S = GlobalSettings;

} // namespace

const QString AppManager::CHANGELOG_RESOURCE = QStringLiteral(":/app_changelog_win.txt");

std::function<QString(const QString &)> &AppManager::changelogReader()
{
    static std::function<QString(const QString &)> reader = [](const QString &path) {
        initChangelogResource();
        return readFileToString(path);
    };
    return reader;
}

// The text starts with the marker, so the empty piece before it is dropped and the pieces
// pair up as header and changes; a piece left over at the end has no partner and is ignored.
void AppManager::showChangelog(GenericFieldList *fields, const QString &section)
{
    const QStringList pieces = changelogReader()(CHANGELOG_RESOURCE).split(CHANGELOG_MARKER, Qt::SkipEmptyParts);
    for (int i = 0; i + 1 < pieces.size(); i += 2) {
        auto *entry = new HeaderFooterTextField(pieces.at(i).trimmed(), pieces.at(i + 1).trimmed());
        entry->update_section(section);
        fields->append(entry);
    }
}

// Every choice is stored as it is made; the wizard itself never writes the settings store.
// Changing the theme sets the button colour that suits it, replacing one picked before.
GenericFieldList *AppManager::showFirstStartWizard()
{
    if (!m_globalSettings)
        return nullptr;
    Translator *texts = Translator::instance();
    auto *form = new GenericFieldList(this);
    SettingsFieldBuilder b(m_globalSettings, form, this);
    b.add(b.make<InfoTextField>(texts->strStartupWizzardInfo()));

    for (ComboBoxField *unit : {createDistanceMetricField(), createTemperatureUnitField()}) {
        unit->update_section(texts->strUnits());
        b.add(unit);
    }

    b.setSection(texts->strDesign());
    auto *lightTheme =
        b.add(b.make<CheckboxField>(texts->strLightTheme(), m_globalSettings->globalStyle() == AppConstants::ST_Light));
    b.addColor(texts->strThemeAccentColor(), &S::globalStyleColor, &S::set_globalStyleColor, this);
    ColorField *buttonColor =
        b.addColor(texts->strButtonColor(), &S::globalButtonColor, &S::set_globalButtonColor, this);

    const QPointer<GlobalSettings> settings(m_globalSettings);
    connect(lightTheme, &CheckboxField::checkedChanged, this, [settings, buttonColor](bool checked) {
        if (!settings)
            return;
        settings->set_globalStyle(checked ? AppConstants::ST_Light : AppConstants::ST_Dark);
        buttonColor->set_color(settings->globalStyle() == AppConstants::ST_Light ? QColor(Qt::black)
                                                                                 : QColor(Qt::white));
    });

    SettingsFieldBuilder::closeFormOn(form, &GenericFieldList::save, this);
    SettingsFieldBuilder::closeFormOn(form, &GenericFieldList::cancel, this);
    emit showFieldEditDialog(texts->strSettings(), form, false);
    return form;
}

GenericFieldList *AppManager::showStartScreenInfo()
{
    auto *form = new GenericFieldList(this);
    showChangelog(form, QString());
    SettingsFieldBuilder::closeFormOn(form, &GenericFieldList::save, this);
    SettingsFieldBuilder::closeFormOn(form, &GenericFieldList::cancel, this);
    emit showFieldEditDialog(Translator::instance()->strChangelog(), form, false);
    return form;
}

// The buttons open the pages of the user guide in the user's browser (the program has no web
// site: "Contact" opens the guide's start, which says how to ask for help); the page stays open.
void AppManager::showInfoPage()
{
    Translator *texts = Translator::instance();
    auto *form = new GenericFieldList(this);
    form->append(new GenericField(COPYRIGHT, GenericField::FT_Generic));
    const QList<QPair<QString, const char *>> pages{{texts->strWebsite(), UserGuide::GETTING_STARTED},
                                                    {texts->strContact(), UserGuide::GETTING_STARTED},
                                                    {texts->strPrivacy(), UserGuide::PRIVACY}};
    for (const auto &page : pages) {
        auto *button = new ButtonField(page.first);
        const QString file = QLatin1String(page.second);
        connect(button, &ButtonField::clicked, this, [file]() { UserGuide::open(file); });
        form->append(button);
    }
    showChangelog(form, texts->strChangelog());

    SettingsFieldBuilder::closeFormOn(form, &GenericFieldList::save, this);
    SettingsFieldBuilder::closeFormOn(form, &GenericFieldList::cancel, this);
    emit showFieldEdit(texts->strInfo(), form, createFieldEditBottomMenus(form, false), nullptr, false);
}
