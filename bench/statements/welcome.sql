-- The welcome page (mnuHome): its four clouds, counted afresh each time it is shown.
.statement activetoyspercategory
.statement counthistoryperyear
.statement membersperbranch
.statement memberswitholdestoverduetoys today=today
