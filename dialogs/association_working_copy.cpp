/*
 * Builds, edits and frees singly linked association lists that start with a head node carrying no
 * association, so that inserting or removing the first one needs no special case, and each change
 * of the links is matched in count.
 */
#include "dialogs/association_working_copy.h"

namespace {

// The head itself when the list is empty; null when the copy holds no head.
Association* LastNode(const AssociationWorkingCopy& copy) {
    Association* last = copy.head;
    while (last && last->next)
        last = last->next;
    return last;
}

// The node before index (the head for 0); null when index is past the end.
Association* NodeBefore(const AssociationWorkingCopy& copy, int index) {
    if (index < 0)
        return nullptr;
    Association* before = copy.head;
    for (int i = 0; before && i < index; ++i)
        before = before->next;
    // With 3 associations, index 3 reaches the last node, whose next is null, so the answer is
    // null.
    return before && before->next ? before : nullptr;
}

}  // namespace

// Appended at a tail kept in hand: a list of thousands is copied in one pass.
AssociationWorkingCopy CopyAssociationList(const Association* head) {
    AssociationWorkingCopy copy{NewAssociationHead(), 0};
    Association* last = copy.head;
    for (const Association* node = head ? head->next : nullptr; node; node = node->next) {
        last->next = new Association;
        last = last->next;
        CopyAssociationFields(*node, last);
        ++copy.count;
    }
    return copy;
}

Association* AssociationAt(const AssociationWorkingCopy& copy, int index) {
    Association* before = NodeBefore(copy, index);
    return before ? before->next : nullptr;
}

void CopyAssociationFields(const Association& source, Association* target) {
    target->extension = source.extension;
    target->type = source.type;
    target->application = source.application;
    target->execute = source.execute;
}

// The copy must already have a head, as the new node is hung on whatever LastNode returns.
void AppendAssociation(AssociationWorkingCopy* copy, const Association& record) {
    auto* node = new Association;
    CopyAssociationFields(record, node);
    LastNode(*copy)->next = node;
    ++copy->count;
}

bool RemoveAssociationAt(AssociationWorkingCopy* copy, int index) {
    Association* before = NodeBefore(*copy, index);
    if (!before)
        return false;
    Association* removed = before->next;
    // The neighbours are joined before the delete, while removed->next can still be read.
    before->next = removed->next;
    delete removed;
    --copy->count;
    return true;
}

void ReleaseWorkingCopy(AssociationWorkingCopy* copy) {
    ReleaseAssociationList(copy->head);
    *copy = {};
}
