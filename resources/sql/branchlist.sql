-- The rows of the branch list page, in code order. Base is not among them: the page lists it
-- after the branches together with the toys and members that have no branch.
select Oid, Code, Name from Branch where Code <> 'Base' order by Code
