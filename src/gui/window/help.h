/*
 * Modal or not is the caller's choice; OK ends with result 1.
 */
#pragma once

#include "ui_help.h"

#include <QDialog>

class THelpBox : public QDialog, private Ui::THelpBox {
    Q_OBJECT

public:
    explicit THelpBox(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};
