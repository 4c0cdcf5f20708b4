#pragma once
#include "gui/framework/SingleChildControl.h"

// One child built from a named template when the screen is built:
//
//   <TemplateInstanceControl>
//     <base templateName="Fish"/>
//     <changes colour="red"/>         optional
//   </TemplateInstanceControl>
//
// Without "changes" the child is built from the shared template; with them, from a copy in
// which they are filled (the registered template keeps its parameters).
class TemplateInstanceControl : public SingleChildControl {
public:
    TemplateInstanceControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
};
