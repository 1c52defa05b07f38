export default {
  code: 'CONTRACTOR',
  nameVi: 'Đối tượng bên ngoài',
  nameEn: 'External parties',
  groups: [
    {
      label: 'Quản lý nhà thầu và khách',
      items: [
        ['Nhà thầu làm việc tại cơ sở được đánh giá, phê duyệt và ký cam kết tuân thủ quy định ATVSLĐ, PCCC, môi trường', 'Contractors working on site are evaluated, approved and sign a commitment to OSH, fire and environmental rules'],
        ['Khách và nhà thầu được hướng dẫn an toàn khi vào cơ sở; công việc nguy hiểm có giấy phép làm việc và người giám sát', 'Visitors and contractors receive a safety induction; hazardous work needs a permit to work and a supervisor'],
      ],
    },
  ],
};
