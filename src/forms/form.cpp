/*
 * Keeps each window's controls and timers and the set of all windows, with lookups by name that
 * throw on duplicates or on a missing control. Controls and forms are held by unique_ptr, so
 * references returned by add and create stay valid as the vectors grow. load, show, unload and
 * closeBox move a window between unloaded, loaded and visible, running onLoad and onUnload at the
 * edges.
 */
#include "forms/form.h"

#include <stdexcept>

namespace lec::forms {

Form::Form(std::string name) : name_(std::move(name)) {
}

Control& Form::add(Kind kind, const std::string& name, int index) {
    // Name and index together form the key, so Label27 with index 2 and Label27 with index -1 are
    // distinct controls.
    auto key = std::make_pair(name, index);
    if (byName_.count(key) != 0) {
        throw std::logic_error("control added twice: " + name_ + "." + name);
    }
    controls_.push_back(std::make_unique<Control>(*this, kind, name, index));
    Control& c = *controls_.back();
    byName_[key] = &c;
    return c;
}

Control* Form::find(const std::string& name, int index) const {
    auto it = byName_.find(std::make_pair(name, index));
    return it == byName_.end() ? nullptr : it->second;
}

Control& Form::at(const std::string& name, int index) const {
    Control* c = find(name, index);
    if (c == nullptr) {
        throw std::logic_error("no control " + name_ + "." + name + "(" + std::to_string(index) +
                               ")");
    }
    return *c;
}

Timer& Form::addTimer(std::unique_ptr<Timer> timer) {
    // Timers are searched linearly by name; a second timer with the same name on one window
    // throws.
    if (this->timer(timer->name()) != nullptr) {
        throw std::logic_error("timer added twice: " + name_ + "." + timer->name());
    }
    timers_.push_back(std::move(timer));
    return *timers_.back();
}

Timer* Form::timer(const std::string& name) const {
    for (const auto& t : timers_) {
        if (t->name() == name) {
            return t.get();
        }
    }
    return nullptr;
}

std::vector<Control*> Form::menuChildren(const Control* parent) const {
    std::vector<Control*> out;
    for (const auto& c : controls_) {
        if (c->kind() == Kind::Menu && c->parentMenu == parent) {
            out.push_back(c.get());
        }
    }
    return out;
}

void Form::load() {
    if (loaded) {
        return;
    }
    // loaded is set before onLoad runs, so an onLoad that calls load or show does not run onLoad
    // twice.
    loaded = true;
    if (onLoad) {
        onLoad();
    }
}

void Form::show(bool asModal) {
    load();
    visible = true;
    modal = asModal;
}

void Form::unload() {
    if (!loaded) {
        return;
    }
    // onUnload runs while the window still counts as loaded and before it is hidden.
    if (onUnload) {
        onUnload();
    }
    loaded = false;
    hide();
}

void Form::stopTimers() {
    for (const auto& timer : timers_) {
        timer->stop();
    }
}

void Form::closeBox() {
    // A handler returning false keeps the window open; without a handler the window always
    // unloads.
    if (onCloseRequest && !onCloseRequest()) {
        return;
    }
    unload();
}

void Form::popupMenu(Control& menu) {
    if (popupPresenter) {
        popupPresenter(menu);
    }
}

Form& FormSet::create(const std::string& name) {
    if (find(name) != nullptr) {
        throw std::logic_error("window created twice: " + name);
    }
    forms_.push_back(std::make_unique<Form>(name));
    return *forms_.back();
}

Form* FormSet::find(const std::string& name) const {
    for (const auto& f : forms_) {
        if (f->name() == name) {
            return f.get();
        }
    }
    return nullptr;
}

}  // namespace lec::forms
