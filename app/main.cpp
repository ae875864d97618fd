#include <QApplication>

#include "Unit1.h"
#include "WindowApplication.h"

int main(int argc, char* argv[]) {
    PrepareWindowEnvironment();
    QApplication application(argc, argv);
    PrepareWindowApplication(application);

    TForm1 Form1;
    Form1.show();
    return application.exec();
}
