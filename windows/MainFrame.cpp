#include "windows/MainFrame.h"

#include "core/document/Document.h"
#include "windows/Forms.h"
#include "windows/image/Form1.h"

Document& MainFrame::Image()
{
    Window<Form1>(); // makes a fresh document with a fresh window
    return *m_image;
}

void MainFrame::ImageOpened(ChildWindow& window, std::shared_ptr<Document> image)
{
    m_image = std::move(image);
    // The window's canvas holds the document until it is gone too.
    connect(&window, &ChildWindow::Unloaded, this, [this] { m_image.reset(); });
}
