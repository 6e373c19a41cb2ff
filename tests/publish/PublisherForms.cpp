/*
 * Builds the global publisher and progress windows for tests and frees them in reverse order,
 * nulling each; MessagesOff and Publisher need Make first.
 */
#include "PublisherForms.h"

#include "publish/AnimPubForm.h"
#include "publish/Ferrydock95Main.h"

namespace PublisherForms {

void Make() {
    Ferrydock95Form = new TFerrydock95Form(nullptr);
    AnimPub = new TAnimPub(nullptr);
}

void Free() {
    delete AnimPub;
    AnimPub = nullptr;
    delete Ferrydock95Form;
    Ferrydock95Form = nullptr;
}

bool MessagesOff() {
    return Ferrydock95Form->MessagesOff;
}

TForm& Publisher() {
    return *Ferrydock95Form;
}

} // namespace PublisherForms
