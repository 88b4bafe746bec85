#include "core/document/Document.h"

Document::Document(QSize sizePx, ColorValue backColor, const QString& name)
    : m_picture(sizePx.width(), sizePx.height(), backColor), m_name(name)
{
    m_picture.KeepHistory(History::DefaultBudget());
}

void Document::setName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged(name);
}
