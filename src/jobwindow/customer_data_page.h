#pragma once
// The page "Podaci o kupcu" of a job window: the customer's number, name, address and phone, and
// the job's note with the count of characters it has left. What the operator types reaches the
// job only as an EditCustomerDataCommand run through the window (one undo step per field typed
// into); the page never writes the job itself. showJob fills the fields from the job after a
// load, an undo or a redo.

#include <QWidget>

class QColor;
class QLineEdit;
class QPlainTextEdit;
class QSplitter;

namespace korvadel {

class JobWindow;
class JobWindowHost;

class CustomerDataPage final : public QWidget {
    Q_OBJECT
  public:
    CustomerDataPage(JobWindow& window, JobWindowHost& host, QWidget* parent = nullptr);

    // The fields as the job holds them; filling them is no edit. A new job shows no customer
    // number; `numberAlways` shows a loaded job's, 0 included.
    void showJob(bool numberAlways = false);
    // The job is as its file now: the note counts as untouched.
    void markSaved();
    // Showing the page puts the keys into the customer's name.
    void focusFirstField();

    // The fields whose background follows the controls' colour setting.
    [[nodiscard]] QList<QWidget*> colouredControls() const;
    // The handle between the fields and the note.
    void setSplitterColour(const QColor& colour);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fieldEdited(QObject* field);
    void noteChanged();
    // The name, address and phone fields reach the right edge of the page.
    void fitFields();

    JobWindow& window_;
    JobWindowHost& host_;
    // Set while the fields are filled from the job, so that filling is no edit.
    bool showing_ = false;

    QSplitter* splitter_ = nullptr;
    QWidget* fields_ = nullptr;
    QLineEdit* numberField_ = nullptr;
    QLineEdit* nameField_ = nullptr;
    QLineEdit* addressField_ = nullptr;
    QLineEdit* phoneField_ = nullptr;
    QPlainTextEdit* noteEditor_ = nullptr;
    QLineEdit* noteCounter_ = nullptr;
};

} // namespace korvadel
