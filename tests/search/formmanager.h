#pragma once

#include "app/abstractmanager.h"

/// A manager without menus of its own for the guidance tests: it only passes on what a
/// provider asks it to show (forms, dialogs, pickers), for the test to connect to.
class FormManager : public AbstractManager
{
    Q_OBJECT

public:
    using AbstractManager::AbstractManager;

protected:
    void createMenus(FontAwesomeSymbols *, Translator *) override {}
};
